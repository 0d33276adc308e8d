#include "platform/symbol_font.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolFont, KnownCodes) {
  struct Row {
    unsigned char code;
    char32_t unicode;
  };
  const Row rows[] = {
      {0x20, 0x0020}, {0x22, 0x2200}, {0x24, 0x2203}, {0x2D, 0x2212}, {0x41, 0x0391},
      {0x44, 0x0394}, {0x57, 0x03A9}, {0x61, 0x03B1}, {0x62, 0x03B2}, {0x66, 0x03C6},
      {0x6A, 0x03D5}, {0x6D, 0x03BC}, {0x70, 0x03C0}, {0x77, 0x03C9}, {0x7E, 0x223C},
      {0xA0, 0x20AC}, {0xA3, 0x2264}, {0xA5, 0x221E}, {0xB3, 0x2265}, {0xB4, 0x00D7},
      {0xB6, 0x2202}, {0xB9, 0x2260}, {0xC5, 0x2295}, {0xD1, 0x2207}, {0xD5, 0x220F},
      {0xD6, 0x221A}, {0xE5, 0x2211}, {0xF2, 0x222B}, {0xE6, 0x239B}, {0xFE, 0x23AD},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ts::symbol_to_unicode(r.code), r.unicode) << int(r.code);
    EXPECT_EQ(ts::unicode_to_symbol(r.unicode), r.code) << int(r.code);
  }
  static_assert(ts::symbol_to_unicode(0x61) == 0x03B1);
}

TEST(SymbolFont, UndefinedCodes) {
  for (int code : {0x00, 0x1F, 0x7F, 0x80, 0x9F, 0xF0, 0xFF})
    EXPECT_EQ(ts::symbol_to_unicode(static_cast<unsigned char>(code)), 0u) << code;
  for (char32_t c : {char32_t{'a'}, char32_t{'-'}, char32_t{0}, char32_t{0x0100},
                     char32_t{0xF000}, char32_t{0xF080}, char32_t{0x1F600}})
    EXPECT_EQ(ts::unicode_to_symbol(c), 0) << std::hex << uint32_t(c);
}

TEST(SymbolFont, EveryDefinedCodeMapsBackToItselfOrItsTwin) {
  for (int code = 0; code < 256; ++code) {
    const char32_t u = ts::symbol_to_unicode(static_cast<unsigned char>(code));
    if (u == 0) continue;
    const unsigned char back = ts::unicode_to_symbol(u);
    // The sans-serif registered, copyright and trade mark signs share their characters
    // with the serif ones at 0xD2-0xD4.
    const int expected = (code >= 0xE2 && code <= 0xE4) ? code - 0x10 : code;
    EXPECT_EQ(back, expected) << code;
    EXPECT_EQ(ts::unicode_to_symbol(0xF000 + code), code) << code;
  }
}

TEST(SymbolFont, AlternativeCharacters) {
  EXPECT_EQ(ts::unicode_to_symbol(0x2206), 0x44);  // increment
  EXPECT_EQ(ts::unicode_to_symbol(0x2126), 0x57);  // ohm
  EXPECT_EQ(ts::unicode_to_symbol(0x00B5), 0x6D);  // micro
  EXPECT_EQ(ts::unicode_to_symbol(0x27E8), 0xE1);
  EXPECT_EQ(ts::unicode_to_symbol(0x3009), 0xF1);
  EXPECT_EQ(ts::unicode_to_symbol(0x00AE), 0xD2);
}

}  // namespace
