// The names of the value kinds, as the kind enum spells them.
#pragma once

#include <cstdint>

#include "values/records.h"

// "Num" for Num ...; null for a code that names no kind.
constexpr const char* kind_name(int32_t kind) {
  switch (kind) {
#define TS_KIND(name, code) \
  case code: return #name;
#define TS_FORM(name, code, routine) TS_KIND(name, code)
#include "values/kinds.def"
#undef TS_FORM
#undef TS_KIND
    default: return nullptr;
  }
}
