// Header and footer parts as rich text: runs of their own fonts, sizes, weights and colours
// and paragraphs of their own alignment, read from and written to the stored stream, edited in
// the control and drawn run by run.
#include <gtest/gtest.h>

#include <string>

#include "draw_testing/recording_context.h"
#include "sheetcore/rich_edit.h"
#include "sheetcore/rich_text.h"

namespace {

constexpr const char* kMixed =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern Courier New;{\*\panose 02070309}}})"
    R"({\colortbl ;\red255\green0\blue0;}\pard\qc\plain\f0\fs20 Page {\b\f1\fs28\cf1 3}\par)"
    R"(\pard\qr of {\i\ul 9}\strike  x\par\par})";

RichCharFormat format(const char* face, int twips, bool bold = false, bool italic = false) {
  RichCharFormat f;
  f.face = face;
  f.size_twips = twips;
  f.bold = bold;
  f.italic = italic;
  return f;
}

TEST(RichTextStream, RunsKeepTheirOwnFormatAndParagraphsTheirAlignment) {
  const std::vector<RichParagraph> p = parse_rtf(kMixed);
  ASSERT_EQ(p.size(), 2u) << "the line ends after the last text are dropped";
  EXPECT_EQ(p[0].align, ParaAlign::centre);
  ASSERT_EQ(p[0].runs.size(), 2u);
  EXPECT_EQ(p[0].runs[0].text, "Page ");
  EXPECT_EQ(p[0].runs[0].format, format("Arial", 200));
  EXPECT_EQ(p[0].runs[1].text, "3");
  RichCharFormat three = format("Courier New", 280, true);
  three.color = 0xFF0000;
  EXPECT_EQ(p[0].runs[1].format, three);

  EXPECT_EQ(p[1].align, ParaAlign::right);
  ASSERT_EQ(p[1].runs.size(), 3u);
  EXPECT_EQ(p[1].runs[0].text, "of ");
  RichCharFormat nine = format("Arial", 200, false, true);
  nine.underline = true;
  EXPECT_EQ(p[1].runs[1].format, nine);
  EXPECT_TRUE(p[1].runs[2].format.strikeout);
  EXPECT_EQ(p[1].runs[2].text, " x") << "one space ends the control word, the next is text";
  EXPECT_EQ(rtf_plain_text(kMixed), "Page 3\nof 9 x");
}

TEST(RichTextStream, TextStartsInTheFormatWhereItGoes) {
  const RichCharFormat start = format("Liberation Serif", 240, false, true);
  const std::vector<RichParagraph> p = parse_rtf(R"({\rtf1 a{\b b}\b0 c})", start, ParaAlign::centre);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].align, ParaAlign::centre);
  ASSERT_EQ(p[0].runs.size(), 3u);
  EXPECT_EQ(p[0].runs[0].format, start);
  EXPECT_TRUE(p[0].runs[1].format.bold);
  EXPECT_EQ(p[0].runs[2].format, start) << "the group's bold ends with it";
  // \plain takes the default font of the table and drops the effects, not the size.
  const std::vector<RichParagraph> plain =
      parse_rtf(R"({\rtf1\deff1{\fonttbl{\f1 Courier New;}}\b\fs40 x\plain y})", start);
  ASSERT_EQ(plain[0].runs.size(), 2u);
  EXPECT_EQ(plain[0].runs[1].format, format("Courier New", 240));
}

TEST(RichTextStream, WrittenStreamsReadBackAsWritten) {
  std::vector<RichParagraph> in(3);
  in[0].align = ParaAlign::centre;
  in[0].runs = {{"a {b} \\c\t", format("Liberation Sans", 180)}, {"\xe9", format("Courier New", 300, true, true)}};
  in[2].align = ParaAlign::right;
  RichCharFormat marked = format("Liberation Mono", 160);
  marked.underline = marked.strikeout = true;
  marked.color = 0x1020FF;
  in[2].runs = {{"end", marked}, {"!", format("Liberation Sans", 180)}};
  const std::vector<RichParagraph> back = parse_rtf(write_rtf(in));
  ASSERT_EQ(back.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_EQ(back[i].align, in[i].align) << i;
    ASSERT_EQ(back[i].runs.size(), in[i].runs.size()) << i;
    for (size_t r = 0; r < in[i].runs.size(); ++r) {
      EXPECT_EQ(back[i].runs[r].text, in[i].runs[r].text) << i << " " << r;
      EXPECT_EQ(back[i].runs[r].format, in[i].runs[r].format) << i << " " << r;
    }
  }
}

TEST(RichTextStream, HostileStreamsEndWithWhatTheyHold) {
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 5000; ++i) deep += "{\\b ";
  deep += "x";
  EXPECT_EQ(rtf_plain_text(deep), "x");
  EXPECT_EQ(rtf_plain_text("}}}{\\fs999999999999999999 a\\u-200?\\u233?b\\'4"), "a?\xe9" "b'4");
  EXPECT_EQ(rtf_plain_text("{\\fonttbl{\\f0 " + std::string(10000, 'F')), "");
  const std::vector<RichParagraph> p = parse_rtf("{\\colortbl;}\\cf9 \\f77 \\fs0 y");
  ASSERT_EQ(p[0].runs.size(), 1u);
  EXPECT_EQ(p[0].runs[0].format, RichCharFormat{}) << "unknown colours, fonts and sizes change nothing";
}

TEST(RichEdit, NewTextTakesTheFormatBeforeItAndTheFontButtonsPartsKeepTheirs) {
  RichEditControl control;
  control.set_default_char_format(format("Liberation Sans", 180));
  control.replace_selection("Page 7");
  control.set_selection(5, 6);
  control.set_char_format(format("Courier New", 280, true));
  control.set_selection(6, 6);
  control.replace_selection("8");
  control.set_selection(0, 0);
  control.replace_selection("[");
  const std::vector<RichParagraph> p = control.paragraphs();
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].runs.size(), 2u);
  EXPECT_EQ(p[0].runs[0].text, "[Page ");
  EXPECT_EQ(p[0].runs[0].format, format("Liberation Sans", 180));
  EXPECT_EQ(p[0].runs[1].text, "78");
  EXPECT_EQ(p[0].runs[1].format, format("Courier New", 280, true));
  control.set_selection(7, 7);
  EXPECT_TRUE(control.char_format().bold);
  control.set_selection(1, 3);
  EXPECT_FALSE(control.char_format().bold);

  // A line feed begins a paragraph; alignment goes to the paragraphs the selection touches.
  control.set_selection(control.text_length(), control.text_length());
  control.replace_selection("\nnext");
  control.set_selection(control.text_length() - 1, control.text_length());
  control.set_paragraph_alignment(ParaAlign::right);
  const std::vector<RichParagraph> two = control.paragraphs();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].align, ParaAlign::left);
  EXPECT_EQ(two[1].align, ParaAlign::right);
  EXPECT_EQ(control.text(), "[Page 78\nnext");

  RichEditControl again;
  again.stream_in_rtf(control.stream_out_rtf());
  EXPECT_EQ(again.stream_out_rtf(), control.stream_out_rtf());
}

TEST(RichEdit, EachRunIsDrawnInItsOwnFontAndColourOnTheLinesBaseline) {
  RichEditControl control;
  control.stream_in_rtf(kMixed);
  RecordingContext gc;
  const int lines = control.format_range(&gc, shpRect(0, 0, 1440 * 6, 1440));
  EXPECT_EQ(lines, 2);
  const std::vector<RecordedOp> texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].text, "Page ");
  EXPECT_EQ(texts[1].text, "3");
  // 10 and 14 points at 96 units an inch.
  EXPECT_EQ(texts[0].font_height, -13);
  EXPECT_EQ(texts[1].font_height, -18);
  EXPECT_EQ(texts[1].text_color, tsryRGBcolor(255, 0, 0));
  EXPECT_EQ(texts[0].text_color, tsryRGBcolor(0, 0, 0));
  EXPECT_EQ(texts[0].args[1], texts[1].args[1]) << "one baseline for both sizes";
  EXPECT_GT(texts[1].args[0], texts[0].args[0]);
  EXPECT_EQ(texts[0].align & TA_BASELINE, TA_BASELINE);
  // The centred line starts right of the left edge; the right-aligned one ends near the right.
  EXPECT_GT(texts[0].args[0], 100);
  EXPECT_GT(texts[2].args[1], texts[0].args[1]);
  EXPECT_GT(texts[2].args[0], texts[0].args[0]);
  EXPECT_EQ(gc.live_fonts(), 0);
}

}  // namespace
