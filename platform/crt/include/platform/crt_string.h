// Case-insensitive comparison of 8-bit text as the Windows C runtime does it in the C
// locale: only 'A'-'Z' fold (to lower case); other bytes compare as unsigned values.
#pragma once

#include <cstddef>

namespace ts {

// <0, 0 or >0 as _stricmp: compares the lower-cased bytes up to the first difference.
int crt_stricmp(const char* a, const char* b) noexcept;
// The same over at most `count` bytes (_strnicmp).
int crt_strnicmp(const char* a, const char* b, std::size_t count) noexcept;

}  // namespace ts
