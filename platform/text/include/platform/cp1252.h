// Windows-1252, the 8-bit text encoding of worksheets, to and from Unicode. The five
// bytes that code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to U+0081 ...
// as Windows maps them, so every byte string survives a round trip.
#pragma once

#include <string>
#include <string_view>

namespace ts {

// The Unicode character of a 1252 byte (every byte has one).
char32_t cp1252_to_unicode(unsigned char byte) noexcept;
// The 1252 byte of a Unicode character, or -1 when the code page has none.
int unicode_to_cp1252(char32_t code_point) noexcept;

std::string cp1252_to_utf8(std::string_view text);
std::u16string cp1252_to_utf16(std::string_view text);

// Characters that 1252 cannot hold, ill-formed UTF-8 and lone surrogates become '?';
// when `lossy` is given it is set to whether that happened.
std::string utf8_to_cp1252(std::string_view utf8, bool* lossy = nullptr);
std::string utf16_to_cp1252(std::u16string_view utf16, bool* lossy = nullptr);

}  // namespace ts
