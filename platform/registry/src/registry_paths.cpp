// Where the hives and their first-run defaults live.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/module.h"
#include "platform/registry.h"

namespace ts {
namespace {

const char* env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::string user_home() {
  if (const char* home = env("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return "/";
}

}  // namespace

std::string tessary_home() {
  if (const char* home = env("TESSARY_HOME")) return home;
  if (const char* config = env("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/tessary";
  return user_home() + "/.config/tessary";
}

std::string build_tree_home() {
  const std::string modules = module_folder();
  if (modules.empty()) return {};
  const std::filesystem::path build = std::filesystem::path(modules).parent_path();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(build / "CMakeCache.txt", ec) ||
      !std::filesystem::is_directory(build / "home", ec))
    return {};
  return (build / "home").string();
}

void use_build_tree_home_by_default() {
  if (env("TESSARY_HOME") != nullptr) return;
  const std::string home = build_tree_home();
  if (!home.empty()) ::setenv("TESSARY_HOME", home.c_str(), 1);
}

std::string registry_defaults_dir() {
  if (const char* dir = env("TESSARY_DEFAULTS")) return dir;
  const std::string data = data_folder();
  if (data.empty()) return {};
  return data + "/defaults";
}

}  // namespace ts
