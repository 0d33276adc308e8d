// The description beside a recovery copy: the worksheet's original path and its title, one
// line each. Read back at the next start from the user's data folder, so checked like any file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desk {

// The largest description read; a longer file is not one of ours.
inline constexpr size_t kLargestRecoveryInfo = 16 * 1024;

struct RecoveryInfo {
  std::string original_path;  // empty for an untitled worksheet
  std::string title;
};

// Line breaks and NUL bytes in either field become blanks.
std::string format_recovery_info(const RecoveryInfo& info);
// The description, or none for text that is not one (too long, a NUL byte, fewer than two lines).
std::optional<RecoveryInfo> parse_recovery_info(std::string_view bytes);

}  // namespace desk
