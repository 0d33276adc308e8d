#include "sheetcore/key_modifiers.h"

#include <cstdio>

KeyModifiers read_key_modifiers(const char* argument) {
  KeyModifiers m;
  if (argument != nullptr) std::sscanf(argument, "%d %d %d", &m.shift, &m.ctrl, &m.alt);
  return m;
}
