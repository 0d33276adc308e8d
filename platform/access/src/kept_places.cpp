#include "kept_places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "path_walk.h"
#include "platform/registry.h"

namespace ts::access {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

// The home folders the user's files may be kept under: $HOME and the account's own.
std::vector<std::string> homes() {
  std::vector<std::string> out;
  if (std::string home = variable("HOME"); !home.empty()) out.push_back(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    out.emplace_back(found->pw_dir);
  return out;
}

// The program's folder in a base folder of the desktop's layout ($XDG_CONFIG_HOME ...), else in
// the base's place in the home; empty without either.
std::string program_folder(const char* base, const char* in_home, const char* name) {
  std::string folder = variable(base);
  if (folder.empty()) {
    const std::string home = variable("HOME");
    if (home.empty()) return {};
    folder = home + "/" + in_home;
  }
  return folder + "/" + name;
}

// The real path of a folder, as far as it exists.
std::string real_folder(const std::string& folder) { return folder.empty() ? "" : walk(folder).real; }

}  // namespace

bool in_program_places(const std::string& real) {
  const std::string places[] = {
      ts::tessary_home(),
      program_folder("XDG_CONFIG_HOME", ".config", "tessary"),
      program_folder("XDG_CONFIG_HOME", ".config", "Orvantis"),
      program_folder("XDG_DATA_HOME", ".local/share", "tessary"),
      program_folder("XDG_STATE_HOME", ".local/state", "tessary"),
  };
  for (const std::string& place : places)
    if (!place.empty() && place.front() == '/' && real_below(real, real_folder(place))) return true;
  return false;
}

bool in_hidden_home(const std::string& real) {
  const std::vector<std::string> path = parts_of(real);
  for (const std::string& home : homes()) {
    const std::vector<std::string> h = parts_of(real_folder(home));
    if (h.empty() || path.size() <= h.size() || !real_below(real, real_folder(home))) continue;
    if (path[h.size()].front() == '.') return true;
  }
  return false;
}

}  // namespace ts::access
