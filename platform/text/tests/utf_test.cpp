#include "platform/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf, ValidTextRoundTrips) {
  const std::string samples[] = {
      "", "ascii", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xEF\xBF\xBF",
      "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", std::string("nul\0inside", 10),
      "\xED\x9F\xBF\xEE\x80\x80",  // U+D7FF and U+E000 around the surrogates
  };
  for (const std::string& s : samples) {
    bool replaced = true;
    const std::u16string u = ts::utf8_to_utf16(s, &replaced);
    EXPECT_FALSE(replaced) << s;
    EXPECT_EQ(ts::utf16_to_utf8(u, &replaced), s);
    EXPECT_FALSE(replaced) << s;
    EXPECT_TRUE(ts::is_valid_utf8(s)) << s;
  }
  EXPECT_EQ(ts::utf8_to_utf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(ts::utf8_to_utf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Utf, MalformedUtf8IsReplacedPerMaximalSubpart) {
  struct Row {
    std::string utf8;
    std::u16string expected;
  };
  const Row rows[] = {
      {"\x80", u"\uFFFD"},
      {"a\xBF\xBFz", u"a\uFFFD\uFFFDz"},
      {"\xC3", u"\uFFFD"},
      {"\xE2\x82", u"\uFFFD"},
      {"\xE2\x82" "A", u"\uFFFD" "A"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},          // overlong NUL
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // surrogate D800
      {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFE\xFF", u"\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Row& r : rows) {
    bool replaced = false;
    EXPECT_EQ(ts::utf8_to_utf16(r.utf8, &replaced), r.expected) << r.utf8;
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(ts::is_valid_utf8(r.utf8)) << r.utf8;
  }
}

TEST(Utf, LoneSurrogatesAreReplaced) {
  struct Row {
    std::u16string utf16;
    std::string expected;
  };
  const Row rows[] = {
      {std::u16string{char16_t(0xD800)}, "\xEF\xBF\xBD"},
      {std::u16string{char16_t(0xDC00), u'x'}, "\xEF\xBF\xBDx"},
      {std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},
      {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const Row& r : rows) {
    bool replaced = false;
    EXPECT_EQ(ts::utf16_to_utf8(r.utf16, &replaced), r.expected);
    EXPECT_TRUE(replaced);
  }
}

}  // namespace
