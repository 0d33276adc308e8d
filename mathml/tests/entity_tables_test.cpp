#include "mathml/entity_tables.h"

#include <gtest/gtest.h>

namespace mathml {
namespace {

TEST(EntityTables, LaterRowsWinUnderTheSameName) {
  reset_entity_tables();
  EXPECT_EQ(entity_name_count(), 108u);
  EXPECT_EQ(entity_text_count(), 111u);
  EXPECT_EQ(*lookup_entity_text("THgr"), "\\Q");
  EXPECT_EQ(*lookup_entity_text("Sgr"), "\\\xE5");
  EXPECT_EQ(*lookup_entity_text("Pgr"), "\\\xD5");
  EXPECT_EQ(*lookup_entity_name("\\J"), "THgr");
  EXPECT_EQ(*lookup_entity_name("\\Q"), "THgr");
  EXPECT_EQ(*lookup_entity_text("deg"), "\xB0");
  EXPECT_EQ(*lookup_entity_text("alpha"), "\\a");
  EXPECT_EQ(lookup_entity_text("Alpha"), nullptr);  // case-sensitive
  EXPECT_EQ(lookup_entity_text("plus"), nullptr);
}

TEST(EntityEscape, Cases) {
  struct Case {
    const char* text;
    const char* once;
    const char* twice;
  };
  const Case cases[] = {
      {"x<y", "x&lt;y", "x&amp;lt;y"},
      {"a&b", "a&amp;b", "a&amp;amp;b"},
      {"\"q\"", "&quot;q&quot;", "&amp;quot;q&amp;quot;"},
      {"x:=1", "x&colon;&equals;1", "x&amp;colon;&amp;equals;1"},
      {"\\a+\\b", "&alpha;+&beta;", "&amp;alpha;+&amp;beta;"},
      {"\\1", "\\1", "\\1"},            // unknown pair: unchanged
      {"\\<", "\\&lt;", "\\&amp;lt;"},  // the scan goes on after the backslash
      {"90\xB0", "90&deg;", "90&amp;deg;"},
      {"\\\xA5", "&infin;", "&amp;infin;"},
      {"trailing\\", "trailing\\", "trailing\\"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape_text(c.text, false), c.once) << c.text;
    EXPECT_EQ(escape_text(c.text, true), c.twice) << c.text;
  }
}

// Symbol-font pairs as the characters the font draws, through the shared Symbol table; every
// other character as entity_escape writes it.
TEST(EntityEscape, DisplayFormWritesSymbolFontCharactersAsNumbers) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"\\d", "&#948;"},                // delta, not the letter d
      {"\\g", "&#947;"},                // gamma: "ggr" is no entity name a browser knows
      {"\\\xA3", "&#8804;"},            // less-or-equal, not the pound sign
      {"x\\D<y", "x&#916;&lt;y"},
      {"a&b", "a&amp;b"},
      {"trailing\\", "trailing\\"},
      {"\\\x80", "\\\x80"},           // no character in the font: as entity_escape leaves it
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(display_escape(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace mathml
