#include "platform/cp1252.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, HighControlRangeTable) {
  struct Row {
    unsigned char byte;
    char32_t unicode;
  };
  const Row rows[] = {
      {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
      {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160},
      {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019},
      {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
      {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153},
      {0x9E, 0x017E}, {0x9F, 0x0178},
      // Undefined in the code page: kept as the C1 control of the same value.
      {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
      // Latin-1 identity around the range.
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
      {0xFF, 0x00FF},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ts::cp1252_to_unicode(r.byte), r.unicode) << int(r.byte);
    EXPECT_EQ(ts::unicode_to_cp1252(r.unicode), int(r.byte)) << int(r.byte);
  }
}

TEST(Cp1252, CharactersOutsideTheCodePage) {
  for (char32_t c : {char32_t{0x0080}, char32_t{0x0082}, char32_t{0x009F}, char32_t{0x0100},
                     char32_t{0x03B1}, char32_t{0x20AD}, char32_t{0xFFFD}, char32_t{0x1F600},
                     char32_t{0xD800}})
    EXPECT_EQ(ts::unicode_to_cp1252(c), -1) << std::hex << uint32_t(c);
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndUtf16) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool lossy = true;
  EXPECT_EQ(ts::utf8_to_cp1252(ts::cp1252_to_utf8(all), &lossy), all);
  EXPECT_FALSE(lossy);
  lossy = true;
  EXPECT_EQ(ts::utf16_to_cp1252(ts::cp1252_to_utf16(all), &lossy), all);
  EXPECT_FALSE(lossy);
  EXPECT_TRUE(ts::is_valid_utf8(ts::cp1252_to_utf8(all)));
}

TEST(Cp1252, ConvertsText) {
  EXPECT_EQ(ts::cp1252_to_utf8("caf\xE9 \x80" "5 \x93q\x94"),
            "caf\xC3\xA9 \xE2\x82\xAC" "5 \xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_EQ(ts::cp1252_to_utf16("\x80\x81z"), u"\u20AC\u0081z");
  EXPECT_EQ(ts::cp1252_to_utf8(""), "");
  EXPECT_EQ(ts::cp1252_to_utf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, UnmappableAndMalformedInputBecomesQuestionMarks) {
  struct Row {
    std::string utf8;
    std::string expected;
    bool lossy;
  };
  const Row rows[] = {
      {"plain", "plain", false},
      {"\xE2\x82\xAC\xC3\xA9", "\x80\xE9", false},
      {"\xCE\xB1=1", "?=1", true},                  // Greek alpha
      {"\xF0\x9F\x98\x80!", "?!", true},            // outside the BMP: one '?'
      {"a\xFFz", "a?z", true},                      // stray byte
      {"a\xC3", "a?", true},                        // truncated at the end
      {"\xE2\x82z", "?z", true},                    // truncated in the middle: one '?'
      {"\xC0\xAF", "??", true},                     // overlong '/'
      {"\xED\xA0\x80", "???", true},                // encoded surrogate
      {"\xF4\x90\x80\x80", "????", true},           // above U+10FFFF
      {"\xC2\x81", "\x81", false},                  // U+0081 keeps its byte
  };
  for (const Row& r : rows) {
    bool lossy = !r.lossy;
    EXPECT_EQ(ts::utf8_to_cp1252(r.utf8, &lossy), r.expected) << r.utf8;
    EXPECT_EQ(lossy, r.lossy) << r.utf8;
  }
  EXPECT_EQ(ts::utf8_to_cp1252("\xCE\xB1"), "?");  // the report is optional
}

TEST(Cp1252, FromUtf16WithSurrogates) {
  bool lossy = false;
  EXPECT_EQ(ts::utf16_to_cp1252(u"\u20AC\U0001F600x", &lossy), "\x80?x");
  EXPECT_TRUE(lossy);
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(ts::utf16_to_cp1252(lone, &lossy), "a?b?");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(ts::utf16_to_cp1252(u"\u00FF", &lossy), "\xFF");
  EXPECT_FALSE(lossy);
}

}  // namespace
