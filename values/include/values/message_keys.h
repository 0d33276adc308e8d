// The message keys of the built-ins, by name (`keys::MAY_NOT_BE_NESTED`). A key thrown with an
// argument number carries the prefix "N.": `keys::MUST_BE_REAL_ARG[2]` is "2.must be real".
#pragma once

namespace ts::keys {

#define X(name, text)                                                                      \
  inline constexpr const char* name = text;                                                \
  inline constexpr const char* name##_ARG[10] = {text,      "1." text, "2." text, "3." text, \
                                                 "4." text, "5." text, "6." text, "7." text, \
                                                 "8." text, "9." text};
#include "values/message_keys.def"
#undef X

}  // namespace ts::keys

namespace keys = ts::keys;
