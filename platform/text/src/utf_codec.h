// Single code point decoding and encoding shared by the converters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf.h"

namespace ts::detail {

// Marks an ill-formed sequence.
inline constexpr char32_t BAD_SEQUENCE = 0xFFFFFFFF;

// Decodes the code point at s[i] and advances i past it. An ill-formed sequence gives
// BAD_SEQUENCE and advances past its maximal subpart (at least one byte), so the caller
// makes one replacement for it (the Unicode recommended practice).
char32_t decode_utf8(std::string_view s, std::size_t& i) noexcept;

// Decodes a surrogate pair or a single unit; a lone surrogate gives BAD_SEQUENCE.
char32_t decode_utf16(std::u16string_view s, std::size_t& i) noexcept;

using ts::append_utf8;
void append_utf16(std::u16string& out, char32_t c);

}  // namespace ts::detail
