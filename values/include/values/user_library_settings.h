// The settings that name old-style user function libraries: two groups under the user's
// settings, each with a "Number" value and the numbered values 0 .. Number-1, one file each.
// The old-style loader reads them when it starts; the function manager loads that loader only
// when a group names a library, since without one it has no functions to give.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/registry.h"

namespace ts {

inline constexpr const char* kUserLibrarySettingsKey = "Software\\Orvantis\\Tessary 11\\";
// In loading order: origin 0 ("XfnPath"), then origin 1 ("UserXfnPath").
inline constexpr const char* kUserLibraryGroups[] = {"XfnPath", "UserXfnPath"};

// The count of numbered values the group names: its "Number", at most two digits (longer
// counts as missing), else 0.
inline int user_library_count(const char* group) {
  const std::string key = std::string(kUserLibrarySettingsKey) + group;
  const std::string number = reg_get_string(HKEY_CURRENT_USER, key, "Number", "0");
  return number.size() > 2 ? 0 : std::atoi(number.c_str());
}

// True when either group names at least one library.
inline bool user_libraries_named() {
  for (const char* group : kUserLibraryGroups)
    if (user_library_count(group) > 0) return true;
  return false;
}

}  // namespace ts
