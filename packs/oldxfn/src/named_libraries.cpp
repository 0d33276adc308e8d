// Discovery: the numbered values of the two setting groups, each naming one library file.
// Nothing is ever scanned; a value that names a folder is reported and left out.
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "oldxfn/loader.h"
#include "platform/registry.h"
#include "values/user_library_settings.h"

namespace oldxfn {
namespace {

constexpr const char* kSkipped[] = {"tsryp1.dll", "tsryp2.dll", "tsryp3.dll",
                                    "libtsryp1.so", "libtsryp2.so", "libtsryp3.so"};

std::string base_name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void report(const std::string& path, const char* why) {
  std::fprintf(stderr, "oldxfn: user function library \"%s\" not loaded: %s\n", path.c_str(), why);
}

// True when the path names a library file that only its owner may write.
bool acceptable(const std::string& path) {
  if (path.empty() || path[0] != '/') {
    report(path, "not an absolute path");
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    report(path, "no such file");
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    report(path, "it is a folder, and folders are not scanned");
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    report(path, "not a regular file");
    return false;
  }
  if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    report(path, "others than its owner may write it");
    return false;
  }
  for (const char* skipped : kSkipped)
    if (::strcasecmp(base_name(path).c_str(), skipped) == 0) return false;
  return true;
}

void read_group(const char* group, int origin, std::vector<NamedLibrary>& out) {
  const std::string key = std::string(ts::kUserLibrarySettingsKey) + group;
  const int n = ts::user_library_count(group);
  for (int i = 0; i < n; ++i) {
    std::string path = ts::reg_get_string(HKEY_CURRENT_USER, key, std::to_string(i), "");
    if (path.size() >= 1024) path.clear();
    if (path.empty()) continue;
    if (acceptable(path)) out.push_back(NamedLibrary{path, origin});
  }
}

}  // namespace

std::vector<NamedLibrary> named_libraries() {
  std::vector<NamedLibrary> out;
  int origin = 0;
  for (const char* group : ts::kUserLibraryGroups) read_group(group, origin++, out);
  return out;
}

}  // namespace oldxfn
