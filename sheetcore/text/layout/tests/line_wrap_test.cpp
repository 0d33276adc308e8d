#include <string>
#include <vector>

#include "sheettext/text_drawing.h"
#include "text_layout_fixture.h"

namespace {

struct BreakCase {
  const char* name;
  std::string text;
  int wrap;
  std::vector<LaidLine> expected;
};

class LineBreaks : public TextLayoutTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaks, BreakWhereTheRulesSay) {
  const BreakCase& c = GetParam();
  TextRegion* t = region(c.text, c.wrap);
  layout(t);
  EXPECT_EQ(lines(t), c.expected);
  int32_t covered = 0;
  for (const LaidLine& l : lines(t)) covered += l.length;
  EXPECT_EQ(covered, t->get_size());
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, LineBreaks,
    ::testing::Values(
        BreakCase{"OneLine", "hello world", 1000, {{0, 11, 88, 0}}},
        // The blank at the break stays on the line but does not count in its width.
        BreakCase{"AfterABlank", "aaaa bbbb cccc", 80, {{0, 10, 72, 0}, {10, 4, 32, 0}}},
        BreakCase{"SeveralBlanksAtTheBreak", "aaaa   bbbb", 56, {{0, 7, 32, 0}, {7, 4, 32, 0}}},
        // A word wider than the line breaks inside with a hyphen counted in the width.
        BreakCase{"LongWordHyphenated", "abcdefghijklmnop", 80, {{0, 9, 80, 0}, {9, 7, 56, 0}}},
        // With a blank earlier on the line the break goes after it instead.
        BreakCase{"LongWordAfterABlank", "ab abcdefghijklmnop", 80, {{0, 3, 16, 0}, {3, 9, 80, 0}, {12, 7, 56, 0}}},
        // A CR ends the line; blanks before it count.
        BreakCase{"HardEnds", "ab \rcd", 1000, {{0, 4, 24, 0}, {4, 2, 16, 0}}},
        BreakCase{"LineFeedEndsALine", "ab\ncd", 1000, {{0, 3, 16, 0}, {3, 2, 16, 0}}},
        BreakCase{"EmptyParagraphs", "a\r\r\rb", 1000, {{0, 2, 8, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 1, 8, 0}}},
        BreakCase{"ExactFit", "abcdefghij", 80, {{0, 10, 80, 0}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, TheRegionTakesTheSizeOfItsLinesWithTheBaselineOnTheFirst) {
  TextRegion* t = region("aaaa bbbb cccc", 80);
  layout(t);
  EXPECT_EQ(t->laid_width, 72);
  EXPECT_EQ(t->laid_height, 2 * kLine);
  const shpBox box = t->getBox();
  EXPECT_EQ(box.right() - box.left(), 72);
  EXPECT_EQ(box.bottom() - box.top(), 2 * kLine);
  EXPECT_EQ(box.alignPtY() - box.top(), kAscent);
}

TEST_F(TextLayoutTest, AFinalParagraphEndAddsAnEmptyLineWhereTheCaretGoes) {
  TextRegion* t = region("ab\r");
  layout(t);
  EXPECT_EQ(t->laid_height, 2 * kLine);
  const InsertPoint after = caret_at(t, 3);
  EXPECT_EQ(after.y, kLine);
  EXPECT_EQ(after.x, 0);
  EXPECT_EQ(after.height, kLine);
}

TEST_F(TextLayoutTest, AnEmptyRegionHasTheHeightOfItsFontForTheCaret) {
  TextRegion* t = region("");
  layout(t);
  EXPECT_EQ(t->laid_height, 0);
  const InsertPoint ip = caret_at(t, 0);
  EXPECT_EQ(ip.x, 0);
  EXPECT_EQ(ip.y, 0);
  EXPECT_EQ(ip.height, kLine);
}

TEST_F(TextLayoutTest, IndentsAndFirstLineAndHangingIndents) {
  const std::string text = "aaaa bbbb cccc dddd";
  TextRegion* first = region(text, 100);
  set_paragraph(first, 0, first->get_size(), 16, 8, 1, 8, 0, 0);
  layout(first);
  // 100 - 16 - 8 = 76 for the lines, 8 less on the first; a blank ending a trial counts in
  // whether it fits, so "bbbb cccc " (80) does not fit in 76.
  EXPECT_EQ(lines(first), (std::vector<LaidLine>{{0, 5, 32, 24}, {5, 5, 32, 16}, {10, 9, 72, 16}}));

  TextRegion* hanging = region(text, 100);
  set_paragraph(hanging, 0, hanging->get_size(), 16, 8, 2, 8, 0, 0);
  layout(hanging);
  EXPECT_EQ(lines(hanging),
            (std::vector<LaidLine>{{0, 5, 32, 16}, {5, 5, 32, 24}, {10, 5, 32, 24}, {15, 4, 32, 24}}));
}

struct AlignCase {
  int just;
  bool fixed;
  int left;  // of the first line
};

class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, LinesMoveIntoTheSlackOfAFixedWidthRegion) {
  const AlignCase& c = GetParam();
  TextRegion* t = region("abcd", 100, c.fixed);
  set_paragraph(t, 0, t->get_size(), 0, 0, 0, 0, c.just, 0);
  layout(t);
  EXPECT_EQ(lines(t).front().left, c.left);
}

// A single-line region whose width follows its text is never shifted.
INSTANTIATE_TEST_SUITE_P(Justification, Alignment,
                         ::testing::Values(AlignCase{0, true, 0}, AlignCase{1, true, 68}, AlignCase{2, true, 34},
                                           AlignCase{3, true, 34}, AlignCase{1, false, 0},
                                           AlignCase{2, false, 0}));

TEST_F(TextLayoutTest, TabsAdvanceToTheParagraphsStopsThenToImplicitOnes) {
  TextRegion* t = region("a\tb\tc");
  set_paragraph(t, 0, t->get_size(), 0, 0, 0, 0, 0, 0, {40});
  layout(t);
  // a to 8, tab to the stop at 40, b to 48, tab to the next implicit stop (every half inch of
  // 96 pixels after the last stop: 48, 96, ...), c to 104.
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 5, 104, 0}}));
  EXPECT_EQ(caret_at(t, 2).x, 40);
  EXPECT_EQ(caret_at(t, 4).x, 96);
}

struct ScriptCase {
  int scrp;
  int height, ascent;
};

class Scripts : public TextLayoutTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Scripts, AScriptRunGivesTheLineItsAllowance) {
  const ScriptCase& c = GetParam();
  TextRegion* t = region("x2 y");
  set_script(t, 1, 2, c.scrp);
  layout(t);
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].height(), c.height);
  EXPECT_EQ(laid[0].ascent(), c.ascent);
}

INSTANTIATE_TEST_SUITE_P(SubAndSuperscript, Scripts,
                         ::testing::Values(ScriptCase{-1, 16, 13}, ScriptCase{1, 20, 13}, ScriptCase{2, 20, 17}));

struct FontCase {
  int size, scrp;
  int width, height, ascent;  // of "ab cd" with "cd" in that font
};

class Fonts : public TextLayoutTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(Fonts, ARunInAnotherFontTakesItsMetrics) {
  const FontCase& c = GetParam();
  ic.metrics_font_height = 13;  // the metrics are those of 10 points
  TextRegion* t = region("ab cd");
  set_script(t, 3, 5, c.scrp, c.size);
  layout(t);
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].width(), c.width);
  EXPECT_EQ(laid[0].height(), c.height);
  EXPECT_EQ(laid[0].ascent(), c.ascent);
  EXPECT_EQ(caret_at(t, 5).x, c.width);
}

// 20 points are 26 pixels high (twice the metrics), 16 points 21; a script takes four fifths
// of the size and adds a quarter of the line height.
INSTANTIATE_TEST_SUITE_P(SizesAndScripts, Fonts,
                         ::testing::Values(FontCase{10, -1, 40, 16, 13}, FontCase{20, -1, 56, 32, 26},
                                           FontCase{20, 1, 48, 25 + 6, 21}, FontCase{20, 2, 48, 25 + 6, 21 + 6}));

TEST_F(TextLayoutTest, ALineBrokenBackToAnEarlierBlankGetsNoScriptAllowance) {
  // The superscript lies in the segment that is cut back; the line keeps only the first word.
  TextRegion* t = region("aaaa bbbbbbbbb", 80);
  set_script(t, 6, 7, 2);
  layout(t);
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  ASSERT_EQ(laid.size(), 2u);
  EXPECT_EQ(laid[0].length(), 5);
  EXPECT_EQ(laid[0].height(), kLine);
}

TEST_F(TextLayoutTest, RewrappingAfterAnEditKeepsTheLinesConsistent) {
  TextRegion* t = region("aaaa bbbb cccc", 80);
  layout(t);
  t->insert_string(0, "zz ", 3);
  textlayout::wrap_lines(*t, &ic, 0, true);
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 8, 56, 0}, {8, 9, 72, 0}}));
  t->delete_string(0, t->get_size());
  textlayout::wrap_lines(*t, &ic, 0, true);
  EXPECT_TRUE(lines(t).empty() || lines(t).front().length == 0);
  EXPECT_EQ(t->laid_height, 0);
}

TEST_F(TextLayoutTest, AWidthTooSmallForOneCharacterKeepsTheTextOnALine) {
  TextRegion* t = region("abc def", 40);
  set_paragraph(t, 0, t->get_size(), 20, 20, 0, 0, 0, 0);
  layout(t);
  int32_t covered = 0;
  for (const LaidLine& l : lines(t)) covered += l.length;
  EXPECT_EQ(covered, t->get_size());
  EXPECT_GT(t->laid_height, 0);
}

}  // namespace

namespace {

TEST_F(TextLayoutTest, AnEditRewrapsItsParagraphAndTheLinesBelowOnlyMove) {
  TextRegion* t = region("aaaa\rbbbb\rcccc", 80);
  layout(t);
  t->insert_string(4, " bbb ccc ddd", 12);
  textlayout::wrap_lines(*t, &ic, 0, true);
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 9, 64, 0}, {9, 8, 56, 0}, {17, 5, 32, 0}, {22, 4, 32, 0}}));
  const std::vector<WrapData> laid = textlayout::lines_of(*t);
  EXPECT_TRUE(laid[0].has(WrapData::REDRAWN));
  EXPECT_TRUE(laid[1].has(WrapData::REDRAWN));
  // The first line below the change records the move of everything below it.
  EXPECT_FALSE(laid[2].has(WrapData::REDRAWN));
  EXPECT_EQ(laid[2].v[5], kLine);
  EXPECT_EQ(laid[3].v[5], 0);
  textlayout::draw_lines(*t, &ic);
  EXPECT_EQ(textlayout::lines_of(*t)[2].v[5], 0) << "drawing spends the shift";
}

TEST_F(TextLayoutTest, APropertyChangeRewrapsTheLinesItTouches) {
  TextRegion* t = region("aaaa bbbb", 1000);
  layout(t);
  ic.metrics_font_height = 13;
  set_script(t, 5, 9, -1, 20);
  textlayout::wrap_lines(*t, &ic, 0, true);
  EXPECT_EQ(lines(t), (std::vector<LaidLine>{{0, 9, 40 + 64, 0}}));
}

}  // namespace
