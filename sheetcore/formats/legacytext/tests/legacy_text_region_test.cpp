#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "legacy_fixture.h"
#include "legacytext/legacy_text_region.h"
#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/text_region.h"

namespace {

// Columns of 8 pixels (96 pixels an inch).
shpPoint eight_pixel_columns() { return shpPoint(8, 8); }

class LegacyText : public LegacySave {
 protected:
  void SetUp() override {
    LegacySave::SetUp();
    set_text_grid_units_query(&eight_pixel_columns);
  }
  void TearDown() override {
    set_text_grid_units_query(nullptr);
    LegacySave::TearDown();
  }
  TextRegion* add_text(int left, int top, const std::string& text) {
    auto* r = RegionObj<TextRegion>::create();
    const shpBox box(left, top, left + 240, top + 16, left, top + 12);
    r->Init(doc->page_model(), doc->guiservice(), &doc->text_state(), &box);
    r->insert_text(text);
    doc->insert_region(r, 0, false, false);
    return r;
  }
  // The text region a body of one text region reads into, null when it read empty (an empty
  // text region is dropped); the equation after it shows that the body ended where it should.
  TextRegion* read_one(const std::string& body) {
    doc = std::make_unique<docDocument>(false, &framework);
    const LegacyReadResult r = read(".TSRY 30402 1 90\n.TXT 1 1 3 0 0 0\n" + body + ".EQN 1 1 4 0 0 0\nb:=2\n");
    EXPECT_EQ(r.code, 0) << body << r.stopped_at;
    const auto all = regions();
    EXPECT_FALSE(all.empty());
    if (all.empty()) return nullptr;
    EXPECT_EQ(all.back()->region_type(), RK_EQUATION) << body;
    EXPECT_EQ(static_cast<LineEquation*>(all.back())->line, "b:=2") << body;
    return all.front()->region_type() == RK_TEXT ? static_cast<TextRegion*>(all.front()) : nullptr;
  }
  static std::string rtf_of(TextRegion& r) {
    MemoryStream out;
    extract_rtf(r, 0, r.get_size(), out);
    return out.written();
  }
};

TEST_F(LegacyText, AFormattedRegionWrittenAndReadBackKeepsTextRunsAndWidth) {
  TextRegion* r = add_text(16, 40, "Heading\rbold {braces} and \\ a backslash, then enough words to need more than one record line");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  const int italic[9] = {0, 14, 0, -1, 1, -1, -1, -1, 0};
  r->set_chrprop(8, 12, bold);
  r->set_chrprop(20, 40, italic);
  ParPropData centred;
  centred.set_just(2);
  centred.set_style(doc->text_state().GetNormalStyle());
  r->set_parprop(0, 1, centred);
  r->wrap_width = 244;
  const std::string rtf = rtf_of(*r);

  std::string text;
  ASSERT_EQ(save(text).code, 0);
  char header[64];
  std::snprintf(header, sizeof header, "\nCg a30.500000,30.500000,%d\n", r->get_size());
  EXPECT_NE(text.find(header), std::string::npos) << text;

  ASSERT_EQ(read_back().code, 0);
  ASSERT_EQ(regions().size(), 1u);
  ASSERT_EQ(regions()[0]->region_type(), RK_TEXT);
  auto* back = static_cast<TextRegion*>(regions()[0]);
  EXPECT_EQ(back->text(), "Heading\rbold {braces} and \\ a backslash, then enough words to need more than one record line");
  EXPECT_EQ(back->wrap_width, 244);
  EXPECT_EQ(rtf_of(*back), rtf);
}

TEST_F(LegacyText, OlderBodyFormsRead) {
  struct Case {
    const char* body;
    const char* text;
    int wrap;  // 0: not checked
  };
  const Case cases[] = {
      {"Cg a20.000000,25.000000,5\n{\\rtf1 hello}\n", "hello", 200},           // the second width counts
      {"C a240,160,5\n{\\rtf1 he\n\\b llo}\n", "hello", 160},                  // intermediate: pixels
      {"2,40\nab\\\\c{}\nline two\n", "ab\\c{}line two", 0},                   // oldest, two integers
      {"a1,0,0,0\nx\xe0y\n", "xay", 0},                                          // kind and four integers
      {"1,0\nback\\slash\n", "back\\slash", 0},
  };
  for (const Case& c : cases) {
    TextRegion* r = read_one(c.body);
    ASSERT_NE(r, nullptr) << c.body;
    EXPECT_EQ(r->text(), c.text) << c.body;
    if (c.wrap != 0) {
      EXPECT_EQ(r->wrap_width, c.wrap) << c.body;
    }
  }
  // Old code 224 is a Symbol-font "a".
  TextRegion* r = read_one("a1,0,0,0\nx\xe0y\n");
  ASSERT_NE(r, nullptr);
  EXPECT_NE(rtf_of(*r).find("Symbol"), std::string::npos) << rtf_of(*r);  // only the fonts used
}

TEST_F(LegacyText, PageModeBodiesGoToTheLeftEdge) {
  TextRegion* r = read_one("Cg b0.000000,0.000000,4\n{\\rtf1 wide}\n");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->text(), "wide");
  EXPECT_EQ(r->getBox().left(), 0);
  EXPECT_EQ(r->page_width_mode, 1);
}

TEST_F(LegacyText, UnreadableHeadersLeaveAnEmptyRegionAndReadingGoesOn) {
  for (const char* body : {"Cg q\n", "C a12\n"}) {
    EXPECT_EQ(read_one(body), nullptr) << body;
    EXPECT_EQ(regions().size(), 1u) << body;
  }
  messages.boxes.clear();
  EXPECT_EQ(read_one("a12,3\n"), nullptr);  // a kind wants four integers
  EXPECT_TRUE(messages.saw("TextSyntaxError"));
}

TEST(OldTextConversion, SymbolsLineEndsEscapesAndOverflow) {
  char out[512];
  const char source[] = "a\xe0\\\\{\r\nz";
  EXPECT_EQ(convert_old_text(source, std::strlen(source), out, sizeof out), std::strlen(source));
  const std::string converted = out;
  EXPECT_NE(converted.find("{\\f1 a}\\\\\\{\x11z}"), std::string::npos) << converted;
  EXPECT_EQ(converted.back(), '}');
  // Too small: what fits, terminated, without the closing brace.
  const size_t header = std::strlen("{{\\fonttbl{\\f1\\ftech\\fcharset2 Symbol;}}");
  char small[64];
  const std::string longer(100, 'q');
  const size_t used = convert_old_text(longer.data(), longer.size(), small, header + 11);
  EXPECT_EQ(used, 10u);
  EXPECT_EQ(std::strlen(small), header + 10);
  EXPECT_EQ(small[header + 9], 'q');
  EXPECT_EQ(convert_old_text("abc", 3, small, 4), 0u);
  EXPECT_EQ(small[0], 0);
}

}  // namespace
