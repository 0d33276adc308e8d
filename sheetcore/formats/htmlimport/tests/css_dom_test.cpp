// The page as the import sees it: style rules, node and tag names, attributes, inline pixel
// positions, resolved sources, text values and the nesting limit before parsing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlimport/css_rules.h"
#include "htmlimport/html_dom.h"

namespace {

TEST(CssRules, SelectorsAndDeclarationsAsTheImportReadsThem) {
  const auto rules = read_css_rules(
      "<!--\nbody { background : #ffffff }\n/* a comment { x: y } */\n"
      ".Heading_2 { font-family:Arial,sans-serif; font-weight:bold; font-size:14pt }\n"
      "@media print { .x { color: red } }\n"
      "p.note, DIV .Quote_x { text-indent:-20px; margin-left : 50px !important }\n"
      ".open { color:#102030\n-->");
  ASSERT_EQ(rules.size(), 5u);
  EXPECT_EQ(rules[0].selector, "BODY");
  EXPECT_EQ(rules[1].selector, ".Heading_2");
  ASSERT_NE(rules[1].get("font-family"), nullptr);
  EXPECT_EQ(*rules[1].get("font-family"), "Arial,sans-serif");
  EXPECT_EQ(*rules[1].get("font-size"), "14pt");
  EXPECT_EQ(rules[2].selector, "P.note");
  EXPECT_EQ(rules[3].selector, "DIV .Quote_x");
  EXPECT_EQ(*rules[3].get("margin-left"), "50px");
  EXPECT_EQ(*rules[3].get("text-indent"), "-20px");
  EXPECT_EQ(rules[4].selector, ".open");  // a block the sheet never closes
  EXPECT_EQ(*rules[4].get("color"), "#102030");
  EXPECT_EQ(rules[0].get("color"), nullptr);
}

TEST(CssRules, DeclarationsKeepQuotedSemicolonsAndTheLastValue) {
  const auto d = read_css_declarations("font-family:'a;b'; top : 12px ; top:15;; :x; width");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].second, "'a;b'");
  CssRule rule{".r", d};
  EXPECT_EQ(*rule.get("top"), "15");
}

TEST(CssRules, RuleCountIsBounded) {
  std::string sheet;
  for (int i = 0; i < 50; ++i) sheet += ".a" + std::to_string(i) + "{color:red}";
  EXPECT_EQ(read_css_rules(sheet, 10).size(), 10u);
}

HTMLNode first_with_tag(const HTMLDocument& doc, const std::string& tag) {
  for (const HTMLNode& e : doc.all())
    if (e.tag_name() == tag) return e;
  return {};
}

TEST(HtmlDocument, NamesAttributesAndPositions) {
  HTMLDocument doc(
      "<html><head><style>.Normal { font-size:10pt }</style></head><body>"
      "<div tsd:region=\"TXT\" style=\"position:absolute;top:12;left:30px;width:200\">a  b\n c"
      "<comment tsd:parprop=\"style:Normal\"></comment><br><img src=\"./pics/IMG%201.PNG\" border=0></div>"
      "<a href=\"./other.htm#part\" tsd:linkcmd=\"16\">x</a></body></html>",
      "/home/u/pages/sheet.htm");
  const HTMLNode div = first_with_tag(doc, "DIV");
  ASSERT_TRUE(div);
  EXPECT_EQ(div.attribute("TSD:REGION").value_or(""), "TXT");
  EXPECT_FALSE(div.attribute("tsd:alt").has_value());
  EXPECT_EQ(div.pixel_top(), 12);
  EXPECT_EQ(div.pixel_left(), 30);
  EXPECT_EQ(div.pixel_width(), 200);
  EXPECT_EQ(div.pixel_height(), 0);
  std::vector<std::string> names;
  for (HTMLNode c = div.first_child(); c; c = c.next_sibling()) names.push_back(c.node_name());
  EXPECT_EQ(names, (std::vector<std::string>{"#text", "COMMENT", "BR", "IMG"}));
  EXPECT_EQ(div.first_child().node_value(), "a b c");  // blanks and line ends collapse
  HTMLDocument wrapped("<body><span>\n\n wrapped\ntext \r\n</span></body>", "w.htm");
  // The line ends around a run are the page's line breaking; a blank after one is text.
  EXPECT_EQ(first_with_tag(wrapped, "SPAN").first_child().node_value(), " wrapped text ");
  const HTMLNode img = div.first_child_named("IMG");
  EXPECT_EQ(img.attribute("src", HTML_ATTR_AS_WRITTEN).value_or(""), "./pics/IMG%201.PNG");
  EXPECT_EQ(img.attribute("src").value_or(""), "file:///home/u/pages/pics/IMG%201.PNG");
  const HTMLNode a = first_with_tag(doc, "A");
  EXPECT_EQ(a.attribute("href", HTML_ATTR_AS_WRITTEN).value_or(""), "./other.htm#part");
  ASSERT_EQ(doc.style_sheets().size(), 1u);
  EXPECT_EQ(doc.style_sheets()[0][0].selector, ".Normal");
  EXPECT_EQ(doc.body().tag_name(), "BODY");
  EXPECT_FALSE(doc.nesting_cut());
}

TEST(HtmlDocument, WindowsTextIsReadAsTheSystemCodePage) {
  HTMLDocument doc(std::string("<body><p title=\"caf\xe9\">\x80 5</p></body>"), "page.htm");
  const HTMLNode p = first_with_tag(doc, "P");
  EXPECT_EQ(p.attribute("title").value_or(""), "caf\xe9");
  EXPECT_EQ(p.first_child().node_value(), "\x80 5");
}

TEST(HtmlDocument, DeepNestingIsCutBeforeParsing) {
  std::string page = "<body>";
  for (int i = 0; i < 20000; ++i) page += "<div>";
  page += "deep</body>";
  HTMLDocument doc(page, "deep.htm");
  EXPECT_TRUE(doc.nesting_cut());
  EXPECT_LT(doc.all().size(), HTMLDocument::kMaxParseDepth + 10);
  // Siblings are no nesting.
  std::string flat = "<body>";
  for (int i = 0; i < 2000; ++i) flat += "<p>x<div>y</div>";
  HTMLDocument wide(flat + "</body>", "wide.htm");
  EXPECT_FALSE(wide.nesting_cut());
}

}  // namespace
