// An identifier cut into runs of plain and escaped (Symbol-font) characters.
#pragma once

#include <string>
#include <vector>

struct NameRun {
  std::string text;
  bool escaped = false;
};

// A backslash makes the next character escaped; a trailing backslash ends the name. `count`
// characters at most (an escaped pair counting as one), all when negative.
std::vector<NameRun> split_name_runs(const char* name, int count = -1);
// The number of characters (an escaped pair counting as one).
int name_char_count(const char* name);
