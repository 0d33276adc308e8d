// The page writer's text escaping, style rules, paragraph and run markup, and the region
// property attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "web_test_support.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HtmlEscaping, TextBecomesPageText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\tb", "a&#09;b"},
      {"a\nb", "a<br>b"},
      {"a\r\nb", "a<br><br>b"},
      {"one two", "one two"},
      {"x\n  y z", "x<br>&nbsp;&nbsp;y z"},
      {"\" & < >", "&quot; &amp; &lt; &gt;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
  };
  for (const auto& c : cases) {
    StringOutput out;
    HtmlFormatWriter w(out, nullptr, true);
    EXPECT_EQ(w.write_escaped(c.in, std::string(c.in).size()), 0);
    EXPECT_EQ(out.text(), c.out) << c.in;
  }
  EXPECT_EQ(html_escape_attribute("a\"b<c>&d"), "a&quot;b&lt;c&gt;&amp;d");
}

// Text in the Symbol font reads as the characters the font draws (delta, not "d"; less or
// equal, not the pound sign); the same bytes in another font stay as they are.
TEST(HtmlEscaping, SymbolFontTextAsTheCharactersItDraws) {
  docDocument doc(false);
  const int symbol = doc.guiservice()->get_fmlyid("Symbol", 0, 2);
  const int arial = doc.guiservice()->get_fmlyid("Arial", 2, 0);
  const struct {
    int face;
    const char* in;
    const char* out;
  } cases[] = {
      {symbol, "d\xA3p", "&#948;&#8804;&#960;"},
      {symbol, "a < b\n1", "&#945; &lt; &#946;<br>1"},
      {arial, "d\xA3p", "d\xA3p"},
      {0, "d", "d"},
  };
  for (const auto& c : cases) {
    StringOutput out;
    HtmlFormatWriter w(out, &doc, true);
    w.write_escaped(c.in, std::string(c.in).size(), w.is_symbol_face(c.face));
    EXPECT_EQ(out.text(), c.out) << c.in;
  }
}

TEST(HtmlEscaping, FontSizesFromPoints) {
  const int points[] = {1, 8, 9, 10, 11, 12, 14, 16, 17, 18, 20, 24, 25, 72};
  const int sizes[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
  for (size_t i = 0; i < std::size(points); ++i)
    EXPECT_EQ(html_font_size(points[i]), sizes[i]) << points[i];
}

TEST(HtmlStyleRules, ClassNamesAndRules) {
  StringOutput out;
  HtmlFormatWriter w(out, nullptr, true);
  EXPECT_EQ(w.css_class_name("Heading 1"), "Heading_1");
  EXPECT_EQ(w.css_class_name(std::string(255, 'a')), "");
  EXPECT_EQ(w.css_class_name(std::string(254, 'a')), std::string(254, 'a'));
  // Nothing of a name can close the rule or the style element.
  EXPECT_EQ(w.css_class_name("a}</style>"), "a__/style_");

  w.write_style_rule("Normal", "", "Arial,sans-serif", 12, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(out.text(), ".Normal { font-family:Arial,sans-serif; font-size:12pt }\n");
  out.clear();
  w.write_style_rule("Big_One", "#ff0000", "Times,serif", 14, 1, 1, 1, 1, 2, 10, -5, 3, 2);
  EXPECT_EQ(out.text(),
            ".Big_One { font-family:Times,serif; color:#ff0000; font-size:14pt; "
            "font-weight:bold; font-style:italic; text-decoration:underline; "
            "vertical-align:super; margin-left:10px; text-indent:-5px; margin-right:3px; "
            "text-align:center }\n");
}

class RunMarkup : public ::testing::Test {
 protected:
  // A paragraph state of 10 points, bold off, as a style would leave it.
  void paragraph(HtmlFormatWriter& w) {
    w.reset_format_state();
    w.begin_paragraph(nullptr, -1, -1, -1, -1, -1, -1, nullptr);
  }
};

TEST_F(RunMarkup, LargerRunGetsItsFontSizeAndComments) {
  StringOutput out;
  HtmlFormatWriter w(out, nullptr, true);
  w.reset_format_state();
  // The state of a 10-point paragraph: a run in the same size needs no markup.
  w.format_state().size = 10;
  EXPECT_EQ(w.format_differs(0, 0, 10, -1, -1, -1, -1, -1), 0);
  EXPECT_EQ(w.format_differs(0, 0, 14, -1, -1, -1, -1, -1), 1);
  EXPECT_EQ(w.format_differs(0, 0, 0, -1, -1, 0, 1, -1), 1);  // strike with underline
  EXPECT_EQ(w.format_differs(0, 0, 0, -1, -1, -1, 1, -1), 0);  // strike alone
  w.begin_format(0, 0, 14, 1, -1, -1, -1, 2);
  EXPECT_EQ(out.text(),
            "<comment tsd:chrprop=\"size:14;bold:1;scrp:2\"></comment><font size=\"4\" ><b><sup>");
  out.clear();
  w.end_format(0, 0, 14, 1, -1, -1, -1, 2);
  EXPECT_EQ(out.text(),
            "<comment tsd:chrprop=\"size:10;bold:-1;scrp:-1\"></comment></sup></b></font>");
}

TEST_F(RunMarkup, PlainPageHasTheMarkupButNoWorksheetData) {
  StringOutput out;
  HtmlFormatWriter w(out, nullptr, false);
  paragraph(w);
  w.begin_format(0, 0, 14, 1, 1, 1, -1, 1);
  w.write_escaped("x", 1);
  w.end_format(0, 0, 14, 1, 1, 1, -1, 1);
  EXPECT_EQ(out.text(), "\n<font size=\"4\" ><b><i><u><sub>x</sub></u></i></b></font>");
  EXPECT_FALSE(contains(out.text(), "tsd:"));
}

TEST_F(RunMarkup, ParagraphItemsOnlyWhereTheyDiffer) {
  StringOutput out;
  HtmlFormatWriter w(out, nullptr, true);
  w.reset_format_state();
  w.begin_paragraph("My \"Style\"", 10, -1, 2, 20, 0, -1, nullptr);
  // An unknown style name: the state is reset and the name written in its class form.
  EXPECT_EQ(out.text(),
            "<comment tsd:parprop=\"style:My__Style_;left:10;spec:2;specby:20;just:0\"></comment>\n\n");
  EXPECT_EQ(w.format_state().left, 10);
  EXPECT_TRUE(w.format_state().span_class.empty());
}

TEST(RegionAttributes, EquationWithTagAndDisabledCalculation) {
  auto doc = std::make_unique<docDocument>(false);
  eqRegion eq;
  eq.set_tag_attribute("t\"1<b>");
  eq.set_inhibit(true);
  eq.SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  eq.set_local_background_color(tsryRGBcolor(1, 2, 255));
  StringOutput out;
  HtmlFormatWriter w(out, doc.get(), true);
  w.write_region_attributes(eq);
  // The attribute keeps its own name after a tagged region's properties.
  EXPECT_FALSE(contains(out.text(), ";tsd:eqproperties"));
  EXPECT_TRUE(contains(out.text(), "class=\"equation\"\n"));
  EXPECT_FALSE(contains(out.text(), "t\"1"));
  const auto a = attributes_of(out.text());
  EXPECT_EQ(a.at("tsd:properties"), "hilight:true;color:#0102ff;border:false;tag:t\"1<b>");
  EXPECT_EQ(a.at("tsd:eqproperties"), "disable:true;optimize:false");

  StringOutput plain;
  HtmlFormatWriter p(plain, doc.get(), false);
  p.write_region_attributes(eq);
  EXPECT_EQ(plain.text(), "");
}

TEST(RegionAttributes, AreasAndText) {
  auto doc = std::make_unique<docDocument>(false);
  Lock lock;
  lock.set_name("Area \"one\" <x>");
  lock.setShowName(true);
  lock.setShowIcon(false);
  StringOutput out;
  HtmlFormatWriter w(out, doc.get(), true);
  w.write_region_attributes(lock);
  auto a = attributes_of(out.text());
  EXPECT_EQ(a.at("tsd:areaproperties"),
            "name:Area \"one\" <x>;showname:true;showline:true;showicon:false;showtime:true");

  TextRegion text;
  text.page_width_mode = 1;
  out.clear();
  w.write_region_attributes(text);
  a = attributes_of(out.text());
  EXPECT_EQ(a.at("tsd:textproperties"), "pagewidth:true;pushdown:false");
  EXPECT_EQ(a.count("tsd:eqproperties"), 0u);
}

}  // namespace
