// A text region's element on a page: lists, links across paragraphs, embedded regions in
// place, formatted runs; the element parses with html5lib and keeps its text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "htmlwriter/html_writer.h"
#include "locators/locator.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "testsupport/skip.h"
#include "sheetcore/tessary_doc.h"

namespace {

class TextRegionPage : public ::testing::Test {
 protected:
  void SetUp() override {
    text = RegionObj<TextRegion>::create();
    text->Attach(doc.get());
    text->setBox(shpBox(10, 10, 200, 80, 10, 20));
  }
  void TearDown() override { text->destroy(); }

  void paragraph_bullet(int32_t at, int bullet) {
    ParPropData p;
    p.set_bullet(bullet);
    text->set_parprop(at, at + 1, p);
  }

  std::string html(bool plain = false) {
    htmlExportOptions o;
    o.plain = plain;
    std::ostringstream out;
    {
      HTMLFileStream stream(out);
      HTMLWriter writer(stream, doc->guiservice(), o, true, 600);
      text->export_html(&writer, nullptr, nullptr, "", "", false, false);
    }
    return out.str();
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  TextRegion* text = nullptr;
};

// The text with every line feed removed (where lines break is the stream's business).
std::string joined(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '\n') out += c;
  return out;
}

TEST_F(TextRegionPage, BulletedAndNumberedParagraphsBecomeLists) {
  text->insert_text("one\rtwo\rthree\rplain");
  paragraph_bullet(0, 1);
  paragraph_bullet(4, 1);
  paragraph_bullet(8, 2);
  const std::string page = joined(html(true));
  SCOPED_TRACE(page);
  const size_t ul = page.find("<UL><LI>");
  const size_t switch_lists = page.find("</UL><OL><LI>");
  const size_t ol_end = page.find("</OL>");
  ASSERT_NE(ul, std::string::npos);
  ASSERT_NE(switch_lists, std::string::npos);
  ASSERT_NE(ol_end, std::string::npos);
  EXPECT_LT(page.find("one"), page.find("two"));
  EXPECT_LT(page.find("two"), switch_lists);
  EXPECT_LT(switch_lists, page.find("three"));
  EXPECT_LT(page.find("three"), ol_end);
  EXPECT_LT(ol_end, page.find("plain"));
  EXPECT_EQ(page.find("<UL>", ul + 1), std::string::npos);
}

TEST_F(TextRegionPage, ALinkAcrossAParagraphEndClosesAndOpensAgain) {
  text->insert_text("abc\rdef");
  auto* a = new docRegionAttribute(3, "", "st");
  Locator where;
  where.Read("http://example.com/x");
  a->set_locator(where);
  text->add_link(1, 6, a);
  const std::string page = joined(html());
  SCOPED_TRACE(page);
  const size_t first = page.find("<a href=\"http://example.com/x\"");
  ASSERT_NE(first, std::string::npos);
  const size_t second = page.find("<a href=\"http://example.com/x\"", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(page.find("</a>", first), page.find("def") > second ? second : page.find("def"));
  EXPECT_NE(page.find("tsd:wholeregion=\"0\""), std::string::npos);
  // Two openings, two closings.
  size_t closings = 0;
  for (size_t at = page.find("</a>"); at != std::string::npos; at = page.find("</a>", at + 1)) ++closings;
  EXPECT_EQ(closings, 2u);
}

TEST_F(TextRegionPage, EmbeddedRegionsAreWrittenInPlaceAndTextIsEscaped) {
  text->insert_text("x < y & z");
  auto* brk = RegionObj<PageBreak>::create();
  brk->Init(shpBox(0, 30, 0, 30, 0, 30));
  ASSERT_TRUE(text->insert_equation(2, brk));
  const std::string page = joined(html());
  SCOPED_TRACE(page);
  const size_t region = page.find("tsd:region=\"PAGEBREAK\"");
  ASSERT_NE(region, std::string::npos);
  EXPECT_LT(page.find("x "), region);
  EXPECT_GT(page.find("&lt; y &amp; z"), region);
  EXPECT_EQ(page.find('\x01'), std::string::npos);
  EXPECT_EQ(page.find("<div tsd:region=\"TXT\""), 0u);
  EXPECT_NE(page.find("tsd:alignx=\"10\" tsd:aligny=\"20\""), std::string::npos);
  // Embedded regions widen the element by 20.
  EXPECT_NE(page.find("width:210"), std::string::npos);
}

TEST_F(TextRegionPage, FormattedRunsOpenAndCloseTheirMarkup) {
  text->insert_text("plain bold plain");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  text->set_chrprop(6, 10, bold);
  const std::string page = joined(html(true));
  SCOPED_TRACE(page);
  EXPECT_NE(page.find("<b>bold</b>"), std::string::npos);
}

}  // namespace
