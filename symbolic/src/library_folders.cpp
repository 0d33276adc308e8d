// The library folders of the kernel's procedure library: the folders below the bridge's own
// module folder that hold a "maple.lib".
#include <filesystem>
#include <system_error>

#include "kernel_link.h"

namespace symbridge {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxDepth = 32;

// Each subfolder is finished (its own subfolders, then its files) before the folder's own
// matching files are listed. Symbolic links to folders are not followed.
void scan(const fs::path& folder, int depth, std::vector<std::string>& matches) {
  if (depth > kMaxDepth) return;
  std::error_code ec;
  std::vector<fs::path> subfolders;
  bool has_library = false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) subfolders.push_back(it->path());
    else if (it->path().filename() == "maple.lib") has_library = true;
  }
  for (const fs::path& sub : subfolders) scan(sub, depth + 1, matches);
  if (has_library) matches.push_back((folder / "maple.lib").string());
}

}  // namespace

std::vector<std::string> library_folders(const std::string& base) {
  std::vector<std::string> matches;
  if (!base.empty()) scan(fs::path(base), 0, matches);
  std::vector<std::string> folders;
  for (const std::string& match : matches) {
    const std::string folder = match.substr(0, match.find_last_of('/'));
    if (folders.empty() || folders.back() != folder) folders.push_back(folder);
  }
  return folders;
}

}  // namespace symbridge
