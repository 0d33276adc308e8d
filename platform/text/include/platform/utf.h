// UTF-8 <-> UTF-16 conversion. Ill-formed input never fails: each ill-formed UTF-8
// subsequence and each lone surrogate becomes U+FFFD and the caller is told.
#pragma once

#include <string>
#include <string_view>

namespace ts {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// When `replaced` is given it is set to whether any replacement was made.
std::u16string utf8_to_utf16(std::string_view utf8, bool* replaced = nullptr);
std::string utf16_to_utf8(std::u16string_view utf16, bool* replaced = nullptr);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool is_valid_utf8(std::string_view bytes) noexcept;

// Marks an ill-formed UTF-8 sequence in decode_utf8_at's answer.
inline constexpr char32_t BAD_UTF8_SEQUENCE = 0xFFFFFFFF;

// Decodes the code point at s[i] (i < s.size()) and advances i past it; an ill-formed sequence
// gives BAD_UTF8_SEQUENCE and advances past its maximal subpart (at least one byte).
char32_t decode_utf8_at(std::string_view s, std::size_t& i) noexcept;

// Appends the UTF-8 form of one code point (the caller passes a valid scalar value).
void append_utf8(std::string& out, char32_t c);

}  // namespace ts
