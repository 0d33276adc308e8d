#include "settings/app_profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/registry.h"

std::string GetProfileString(const std::string& section, const std::string& name,
                             const std::string& fallback) {
  return ts::reg_get_string(HKEY_CURRENT_USER, std::string(kAppProfileKey) + "\\" + section, name, fallback);
}

bool WriteProfileString(const std::string& section, const std::string& name, const std::string& value) {
  return ts::reg_set_string(HKEY_CURRENT_USER, std::string(kAppProfileKey) + "\\" + section, name, value);
}

namespace {

bool make_levels(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string level = path.substr(0, at);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int GetAppDataFolder(std::string& folder) {
  std::string base;
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return 0;
    base = std::string(home) + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string path = base + "/tessary";
  if (!make_levels(path)) return 0;
  folder = path;
  return 1;
}
