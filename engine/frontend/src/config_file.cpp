#include "config_file.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/module.h"

namespace fs = std::filesystem;

namespace {

constexpr int MAX_DEPTH = 32;

// The folder's own matches come before those of its subfolders, so a copy planted below the
// program's folder never wins over the installed file beside it. Links to folders are not
// followed.
bool search(const fs::path& folder, const std::string& pattern, int depth, fs::path& found) {
  std::error_code ec;
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code kind;
    if (entry.is_symlink(kind) ? false : entry.is_directory(kind)) {
      folders.push_back(entry.path());
    } else if (entry.is_regular_file(kind) &&
               fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  if (!files.empty()) {
    found = files.front();
    return true;
  }
  if (depth >= MAX_DEPTH) return false;
  std::sort(folders.begin(), folders.end());
  for (const fs::path& sub : folders)
    if (search(sub, pattern, depth + 1, found)) return true;
  return false;
}

}  // namespace

std::string program_folder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

std::string find_configuration_file_in(const std::string& folder, const std::string& name) {
  fs::path found;
  if (folder.empty() || !search(fs::path(folder), name, 0, found))
    throw std::runtime_error("Missing Configuration File");
  return found.string();
}

std::string find_configuration_file(const std::string& name, bool /*long_names*/) {
  return find_configuration_file_in(ts::data_folder(), name);
}
