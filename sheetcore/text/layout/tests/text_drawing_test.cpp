#include <string>
#include <vector>

#include "sheettext/text_drawing.h"
#include "text_layout_fixture.h"

namespace {

struct Drawn {
  std::string text;
  int x, y;
  bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << "{\"" << d.text << "\" at " << d.x << ", " << d.y << "}";
}

class Drawing : public TextLayoutTest {
 protected:
  std::vector<Drawn> draw(TextRegion* t) {
    layout(t);
    ic.clear();
    textlayout::show(*t, &ic);
    std::vector<Drawn> out;
    for (const RecordedOp& op : ic.of("dspTextOut")) out.push_back({op.text, op.args[0], op.args[1]});
    return out;
  }
};

struct DrawCase {
  const char* name;
  std::string text;
  int wrap;
  int bullet;
  std::vector<Drawn> expected;
};

class DrawnText : public Drawing, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawnText, EachLineIsDrawnAtItsPlace) {
  const DrawCase& c = GetParam();
  TextRegion* t = region(c.text, c.wrap);
  if (c.bullet != 0) set_paragraph(t, 0, t->get_size(), 0, 0, 0, 0, 0, c.bullet);
  EXPECT_EQ(draw(t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawnText,
    ::testing::Values(DrawCase{"OneRun", "ab cd", 1000, 0, {{"ab cd", 0, 0}}},
                      DrawCase{"ParagraphEndsAreNotDrawn", "ab\rcd", 1000, 0, {{"ab", 0, 0}, {"cd", 0, 16}}},
                      DrawCase{"HyphenDrawnAtTheBreak", "abcdefghijklmnop", 80, 0,
                               {{"abcdefghi-", 0, 0}, {"jklmnop", 0, 16}}},
                      DrawCase{"BulletLeftOfTheText", "one", 1000, 1, {{"one", 24, 0}, {"\xB7", 0, 0}}},
                      DrawCase{"NumbersCount", "a\rb", 1000, 2,
                               {{"a", 24, 0}, {"1.", 0, 0}, {"b", 24, 16}, {"2.", 0, 16}}},
                      DrawCase{"BulletOnTheEmptyLastLine", "a\r", 1000, 1,
                               {{"a", 24, 0}, {"\xB7", 0, 0}, {"\xB7", 0, 16}}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(Drawing, ScriptsMoveOffTheBaselineByAFifthOfTheLine) {
  TextRegion* t = region("x2");
  set_script(t, 1, 2, 2);
  // Line 20 high with its baseline at 17; the superscript stands 4 higher.
  EXPECT_EQ(draw(t), (std::vector<Drawn>{{"x", 0, 17 - kAscent}, {"2", 8, 17 - 4 - kAscent}}));
}

TEST_F(Drawing, TabsDrawToTheSameStopsTheyWereMeasuredTo) {
  TextRegion* t = region("a\tb");
  set_paragraph(t, 0, t->get_size(), 0, 0, 0, 0, 0, 0, {40});
  EXPECT_EQ(draw(t), (std::vector<Drawn>{{"a", 0, 0}, {"b", 40, 0}}));
}

TEST_F(Drawing, TheCaretIsARedLineOnlyWhileEditingOnScreen) {
  TextRegion* t = region("abc");
  t->selection().set(InsertPoint(2, 0, 0, 0), InsertPoint(2, 0, 0, 0), SelectRange::COLLAPSED);
  draw(t);
  EXPECT_TRUE(ic.of("dspLineTo").empty());  // not being edited

  t->docRegion::enter(0, 0, 0);
  draw(t);
  const std::vector<RecordedOp> to = ic.of("dspLineTo");
  ASSERT_EQ(to.size(), 1u);
  EXPECT_EQ(to[0].args, (std::vector<int32_t>{16, kLine}));
  EXPECT_EQ(to[0].pen_color, tsryRGBcolor(255, 0, 0));

  t->mouse_selecting = 1;
  draw(t);
  EXPECT_TRUE(ic.of("dspLineTo").empty());
  t->mouse_selecting = 0;
  ic.printer = true;
  draw(t);
  EXPECT_TRUE(ic.of("dspLineTo").empty());
}

TEST_F(Drawing, AHighlightedRegionPaintsItsLinesAlsoOnPaper) {
  TextRegion* t = region("ab\rcd");
  ic.printer = true;
  draw(t);
  EXPECT_TRUE(ic.of("dspRectangle").empty());
  t->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  draw(t);
  EXPECT_EQ(ic.of("dspRectangle").size(), 2u);
}

TEST_F(Drawing, DrawingRecordsTheDrawnSize) {
  TextRegion* t = region("aaaa bbbb cccc", 80);
  draw(t);
  EXPECT_EQ(t->drawn_width, t->laid_width);
  EXPECT_EQ(t->drawn_height, t->laid_height);
}

}  // namespace

namespace {

TEST_F(Drawing, TheDocumentDrawsItsTextRegionsThroughTheirLayout) {
  TextRegion* t = in_document(region("aaaa bbbb cccc", 80));
  ic.clear();
  doc->redraw(&ic, shpRect(0, 0, 1000, 1000), nullptr, false, false, nullptr, false);
  std::vector<std::string> texts;
  for (const RecordedOp& op : ic.of("dspTextOut")) texts.push_back(op.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
  EXPECT_EQ(t->laid_height, 2 * kLine);
  EXPECT_EQ(t->getBox().bottom() - t->getBox().top(), 2 * kLine);
}

}  // namespace
