#include "desktop/recovery_info.h"

#include <algorithm>

namespace desk {
namespace {

std::string one_line(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; }, ' ');
  return text;
}

}  // namespace

std::string format_recovery_info(const RecoveryInfo& info) {
  return one_line(info.original_path) + '\n' + one_line(info.title) + '\n';
}

std::optional<RecoveryInfo> parse_recovery_info(std::string_view bytes) {
  if (bytes.size() > kLargestRecoveryInfo || bytes.find('\0') != std::string_view::npos) return std::nullopt;
  const size_t first = bytes.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = bytes.find('\n', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  RecoveryInfo info;
  info.original_path = std::string(bytes.substr(0, first));
  info.title = std::string(bytes.substr(first + 1, second - first - 1));
  return info;
}

}  // namespace desk
