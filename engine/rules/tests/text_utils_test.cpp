// COM strings, number converters and the two-way name map.
#include "rules/text_utils.h"
#include "testsupport/skip.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

TEST(RuleTextUtils, ComStrings) {
  EXPECT_EQ(com_string_to_string(nullptr, false), "");
  BSTR empty = SysAllocStringLen(u"", 0);
  EXPECT_EQ(com_string_to_string(empty, true), "");

  // Windows-1252 on this side: e-acute is one byte, the euro sign 0x80.
  BSTR text = string_to_com_string("caf\xE9 \x80 5");
  EXPECT_EQ(ts::bstr_view(text), std::u16string_view(u"caf\u00E9 \u20AC 5"));
  EXPECT_EQ(com_string_to_string(text, false), "caf\xE9 \x80 5");
  SysFreeString(text);

  BSTR wide = SysAllocString(u"a\u4E2Db");  // not in Windows-1252
  const std::string narrow = com_string_to_string(wide, true);
  EXPECT_EQ(narrow.size(), 3u);
  EXPECT_EQ(narrow.front(), 'a');
  EXPECT_EQ(narrow.back(), 'b');
}

TEST(RuleTextUtils, Converters) {
  EXPECT_EQ(safe_to_string(double_converter(0.5)), "0.5");
  EXPECT_EQ(safe_to_string(double_converter(1e300)), "1e+300");
  EXPECT_EQ(safe_to_string(int_converter(-7)), "-7");
  EXPECT_EQ(safe_int_to_string(-2147483647 - 1), "-2147483648");
  std::string out;
  safe_int_to_string(out, 7);
  EXPECT_EQ(out, "7");

  char small[3];
  EXPECT_TRUE(int_converter(42).format(sizeof small, small));
  EXPECT_STREQ(small, "42");
  EXPECT_FALSE(int_converter(421).format(sizeof small, small));  // the text and NUL must fit
  EXPECT_FALSE(double_converter(0.125).format(sizeof small, small));
}

// A converter that never fits: the buffer doubles from the starting size while it stays
// below 1024 times it, then the conversion fails.
class never_fits final : public buf_op {
 public:
  mutable std::vector<size_t> sizes;
  bool format(size_t size, char*) const override {
    sizes.push_back(size);
    return false;
  }
};

TEST(RuleTextUtils, SafeToStringGivesUp) {
  never_fits converter;
  try {
    safe_to_string(converter, 3);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "safe_to_string failure");
  }
  EXPECT_EQ(converter.sizes, (std::vector<size_t>{3, 6, 12, 24, 48, 96, 192, 384, 768, 1536}));
  EXPECT_EQ(bstr_to_string(nullptr, true), "");
}

TEST(RuleTextUtils, XmlQuote) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
      {"it's > 0", "it's &gt; 0"},
      {"&amp;", "&amp;amp;"},  // quoted once more, never read back
  };
  for (const auto& c : cases) EXPECT_EQ(xml_quote(c.text), c.quoted) << c.text;
}

TEST(RuleTextUtils, ConvertersUseTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) TS_SKIP_WITHOUT("a German locale");
  EXPECT_EQ(safe_to_string(double_converter(0.5)), "0.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(RuleTextUtils, TwoWayMap) {
  const text_pair table[] = {{"a", "x"}, {"b", "y"}, {"a", "y"}, {nullptr, "ignored"}};
  const two_way_map map(table);
  EXPECT_STREQ(map.forward("a"), "y");  // the later pair wins
  EXPECT_STREQ(map.forward("b"), "y");
  EXPECT_STREQ(map.reverse("x"), "a");
  EXPECT_STREQ(map.reverse("y"), "a");
  EXPECT_EQ(map.forward("A"), nullptr);  // case-sensitive
  EXPECT_EQ(map.forward("x"), nullptr);
  EXPECT_EQ(map.forward(nullptr), nullptr);
  EXPECT_EQ(two_way_map(nullptr).forward("a"), nullptr);
}

}  // namespace
