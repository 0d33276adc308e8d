#include "platform/symbol_font.h"

#include <algorithm>

namespace ts {
namespace {

struct Entry {
  char16_t unicode;
  unsigned char code;
};

constexpr Entry ALIASES[] = {
    {0x2206, 0x44}, {0x2126, 0x57}, {0x00B5, 0x6D},
    {0x27E8, 0xE1}, {0x3008, 0xE1}, {0x27E9, 0xF1}, {0x3009, 0xF1},
};

constexpr std::size_t count_defined() {
  std::size_t n = 0;
  for (char16_t u : SYMBOL_FONT_TO_UNICODE) n += u != 0;
  return n;
}

constexpr std::size_t REVERSE_SIZE = count_defined() + std::size(ALIASES);

// Sorted by Unicode, then by code, so the first match of a character is its lowest code.
constexpr std::array<Entry, REVERSE_SIZE> make_reverse() {
  std::array<Entry, REVERSE_SIZE> r{};
  std::size_t n = 0;
  for (std::size_t code = 0; code < SYMBOL_FONT_TO_UNICODE.size(); ++code)
    if (SYMBOL_FONT_TO_UNICODE[code] != 0)
      r[n++] = {SYMBOL_FONT_TO_UNICODE[code], static_cast<unsigned char>(code)};
  for (const Entry& a : ALIASES) r[n++] = a;
  std::sort(r.begin(), r.end(), [](const Entry& a, const Entry& b) {
    return a.unicode != b.unicode ? a.unicode < b.unicode : a.code < b.code;
  });
  return r;
}

constexpr std::array<Entry, REVERSE_SIZE> REVERSE = make_reverse();

}  // namespace

unsigned char unicode_to_symbol(char32_t c) noexcept {
  if (c >= 0xF020 && c <= 0xF0FE) {
    const auto code = static_cast<unsigned char>(c - 0xF000);
    return SYMBOL_FONT_TO_UNICODE[code] != 0 ? code : 0;
  }
  if (c > 0xFFFF) return 0;
  const auto it = std::lower_bound(REVERSE.begin(), REVERSE.end(), c,
                                   [](const Entry& e, char32_t v) { return e.unicode < v; });
  return it != REVERSE.end() && it->unicode == c ? it->code : 0;
}

}  // namespace ts
