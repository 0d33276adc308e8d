#include "platform/cp1252.h"

#include <array>

#include "utf_codec.h"

namespace ts {
namespace {

// Bytes 0x80-0x9F; the five undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> HIGH_CONTROLS = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char BAD_CHAR = '?';

template <class Decode>
std::string to_cp1252(std::size_t size, Decode decode, bool* lossy) {
  std::string out;
  out.reserve(size);
  bool lost = false;
  for (std::size_t i = 0; i < size;) {
    const char32_t c = decode(i);
    const int b = c == detail::BAD_SEQUENCE ? -1 : unicode_to_cp1252(c);
    if (b < 0) lost = true;
    out += b < 0 ? BAD_CHAR : static_cast<char>(b);
  }
  if (lossy) *lossy = lost;
  return out;
}

}  // namespace

char32_t cp1252_to_unicode(unsigned char byte) noexcept {
  return byte >= 0x80 && byte <= 0x9F ? HIGH_CONTROLS[byte - 0x80] : byte;
}

int unicode_to_cp1252(char32_t c) noexcept {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t k = 0; k < HIGH_CONTROLS.size(); ++k)
    if (HIGH_CONTROLS[k] == c) return static_cast<int>(0x80 + k);
  return -1;
}

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) detail::append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::u16string cp1252_to_utf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char ch : text)
    out += static_cast<char16_t>(cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8_to_cp1252(std::string_view utf8, bool* lossy) {
  return to_cp1252(utf8.size(), [&](std::size_t& i) { return detail::decode_utf8(utf8, i); },
                   lossy);
}

std::string utf16_to_cp1252(std::u16string_view utf16, bool* lossy) {
  return to_cp1252(utf16.size(), [&](std::size_t& i) { return detail::decode_utf16(utf16, i); },
                   lossy);
}

}  // namespace ts
