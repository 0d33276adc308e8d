// The RTF reader: keywords, runs with their properties, the tables, and hostile input (object
// groups in memory text, \bin counts past the end, deep nesting, long words and names).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtf/character_stream.h"
#include "rtf/rtf_keywords.h"
#include "rtf/rtf_reader.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

namespace {

class Reader : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<docDocument>(false); }
  GUIService* gui() { return doc->guiservice(); }

  // Every run the reader gives.
  std::vector<RTFRun> runs_of(const std::string& rtf, bool* too_deep = nullptr) {
    MemoryStream in(rtf.data(), static_cast<long>(rtf.size()));
    RTFReader reader(in, gui());
    std::vector<RTFRun> runs;
    RTFRun run;
    while (reader.next_run(run)) runs.push_back(run);
    if (too_deep) *too_deep = reader.too_deep();
    return runs;
  }
  std::string text_of(const std::string& rtf) {
    std::string text;
    for (const RTFRun& r : runs_of(rtf)) text += r.text;
    return text;
  }

  std::unique_ptr<docDocument> doc;
};

TEST(RtfKeywords, LookUpBothWays) {
  struct Case {
    const char* word;
    int id;
  };
  for (const Case& c : {Case{"*", -2}, {"stylesheet", 6}, {"fonttbl", 0}, {"b", 105}, {"B", -1}, {"ri", 134},
                        {"fi", 114}, {"sbasedon", 133}, {"pvpara", 516}, {"nonesuch", -1}, {"'", 201}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(rtf::keyword_id(c.word), c.id);
  }
  EXPECT_STREQ(rtf::keyword_text(200), "{");  // the first text listed
  EXPECT_STREQ(rtf::keyword_text(504), "rquote");
  EXPECT_EQ(rtf::keyword_text(999), nullptr);
}

TEST_F(Reader, OneRunAtTheClosingBraceEndsTheParagraph) {
  const auto runs = runs_of(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times;}}"
      "{\\colortbl;\\red255\\green0\\blue0;}\\cf1 ab\\par}");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "ab\r");
  EXPECT_EQ(runs[0].count, 3);
  EXPECT_EQ(runs[0].paragraph_length, 3);
  GUIService::Rgb red{255, 0, 0};
  EXPECT_EQ(runs[0].props.colour, gui()->get_colrid(red));
}

TEST_F(Reader, CharacterAndParagraphProperties) {
  const auto runs = runs_of(
      "{\\rtf1 a{\\b1 b}{\\b0 c}{\\b d}{\\i\\ul\\strike\\fs24\\up e}{\\dn f}\\pard\\li1440\\fi-720\\ri720\\qc\\tx720 "
      "g\\pard\\qj h}");
  std::string text;
  for (const RTFRun& r : runs) text += r.text;
  EXPECT_EQ(text, "abcdefgh");
  const auto find = [&](const char* t) {
    for (const RTFRun& r : runs)
      if (r.text == t) return r;
    ADD_FAILURE() << "no run " << t;
    return RTFRun{};
  };
  EXPECT_EQ(find("a").props.bold, -1);
  EXPECT_EQ(find("b").props.bold, 1);
  EXPECT_EQ(find("c").props.bold, 0);
  EXPECT_EQ(find("d").props.bold, 1);
  const RTFRun e = find("e");
  EXPECT_EQ(e.props.italic, 1);
  EXPECT_EQ(e.props.underline, 1);
  EXPECT_EQ(e.props.strike, 1);
  EXPECT_EQ(e.props.size, 12);
  EXPECT_EQ(e.props.script, 2);
  EXPECT_EQ(find("f").props.script, 1);
  const RTFRun g = find("g");
  EXPECT_EQ(g.props.left, 96);
  EXPECT_EQ(g.props.first, -48);
  EXPECT_EQ(g.props.right, 48);
  EXPECT_EQ(g.props.alignment, 2);
  EXPECT_EQ(g.tabs, std::vector<int>{48});
  EXPECT_EQ(g.paragraph_length, 1);  // the \pard after it ends its paragraph
  const RTFRun h = find("h");
  EXPECT_EQ(h.props.left, -1);
  EXPECT_EQ(h.props.alignment, 3);
  EXPECT_TRUE(h.tabs.empty());
}

TEST_F(Reader, TextOfControlSymbolsAndDestinations) {
  struct Case {
    const char* rtf;
    std::string text;
  };
  const Case cases[] = {
      {"{\\rtf1 caf\\'e9\\par}", "caf\xe9\r"},
      {"{\\rtf1 a\\tab b\\{\\}\\\\}", "a\tb{}\\"},
      {"{\\rtf1 \\lquote x\\rquote \\ldblquote y\\rdblquote }", "'x'\"y\""},
      {"{\\rtf1 a{\\*\\generator skipped}b}", "ab"},
      {"{\\rtf1 a{\\footnote skipped}b}", "ab"},
      {"{\\rtf1 a{\\unknowndest kept}b}", "akeptb"},
      {"{\\rtf1 {\\pict 0a1b}}", "0a1b"},
      {"{\\rtf1 a\r\nb}", "ab"},
      {"{\\rtf1 a\\u8217?b}", "a?b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(text_of(c.rtf), c.text);
  }
}

TEST_F(Reader, FontAndColourTables) {
  const auto runs = runs_of(
      "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Alpha Sans;}{\\f1 NoFamily;}{\\f2\\froman Beta;}"
      "{\\f2\\fswiss\\fcharset0 Gamma;}}{\\colortbl;\\red10;\\red1\\green2\\blue3;}"
      "{\\f0 a}{\\f1 b}{\\f2 c}{\\cf1 d}{\\cf2 e}{\\f9\\cf9 f}}");
  ASSERT_EQ(runs.size(), 7u);  // the last ends the paragraph at the closing brace
  EXPECT_EQ(runs[6].count, 0);
  EXPECT_EQ(runs[6].paragraph_length, 6);
  std::string name;
  int pitch = 0, charset = -1;
  ASSERT_GT(runs[0].props.font, 0);
  ASSERT_TRUE(gui()->get_curr_fmly(runs[0].props.font, name, pitch, charset));
  EXPECT_EQ(name, "Alpha Sans");
  EXPECT_EQ((pitch >> 4) & 7, 2);
  EXPECT_EQ(runs[1].props.font, 0);  // no family word
  ASSERT_GT(runs[2].props.font, 0);  // the first entry of a number wins
  ASSERT_TRUE(gui()->get_curr_fmly(runs[2].props.font, name, pitch, charset));
  EXPECT_EQ(name, "Beta");
  EXPECT_EQ(runs[3].props.colour, 0);  // red alone is the automatic colour
  EXPECT_EQ(runs[4].props.colour, gui()->get_colrid(GUIService::Rgb{1, 2, 3}));
  EXPECT_EQ(runs[5].props.font, 0);  // unmapped numbers change nothing
  EXPECT_EQ(runs[5].props.colour, 0);
}

TEST_F(Reader, StyleSheetSelectsStyles) {
  MemoryStream in(
      "{\\rtf1{\\stylesheet{\\fs20 Normal;}{\\s1\\b\\fs28\\li720\\qc\\sbasedon0 Heading;}{\\s2\\i Heading;}}"
      "\\pard\\s1 Title\\par\\pard\\s0 body\\par}",
      -1);
  RTFReader reader(in, gui());
  std::vector<RTFRun> runs;
  RTFRun run;
  while (reader.next_run(run)) runs.push_back(run);
  ASSERT_EQ(reader.styles().size(), 2u);  // a repeated name is listed once
  const RTFStyleRecord& heading = reader.styles()[1];
  EXPECT_EQ(heading.name, "Heading");
  EXPECT_EQ(heading.bold, 1);
  EXPECT_EQ(heading.size, 14);
  EXPECT_EQ(heading.left, 48);
  EXPECT_EQ(heading.alignment, 2);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Title\r");
  EXPECT_EQ(runs[0].style, 1);
  EXPECT_EQ(runs[1].text, "body\r");
  EXPECT_EQ(runs[1].style, 0);
}

TEST_F(Reader, ObjectGroupInMemoryTextIsSkippedAndReadingGoesOn) {
  EXPECT_EQ(text_of("{\\rtf1 ab{\\object{\\*\\objclass \\eqn}\\rsltpict{\\*\\objdata \\bin4 w}z}}}cd\\par}"),
            "abcd\r");
  EXPECT_EQ(text_of("{\\rtf1 ab{\\object\\eqn{\\*\\objdata }}cd\\par}"), "abcd\r");
}

TEST_F(Reader, HostileInputEndsSafely) {
  // A \bin count far beyond the input.
  EXPECT_EQ(text_of("{\\rtf1 ab{\\*\\x \\bin2147483647 xyz}"), "ab");
  EXPECT_EQ(text_of("{\\rtf1 ab{\\bin99999999999999999999 }cd}"), "ab");
  // Nesting beyond the limit stops the reading.
  bool too_deep = false;
  runs_of("{\\rtf1 a" + std::string(100000, '{') + "b", &too_deep);
  EXPECT_TRUE(too_deep);
  // A keyword longer than its buffer: the rest of its letters become text.
  EXPECT_EQ(text_of("{\\rtf1 \\" + std::string(20, 'q') + " x}"), "qqqq x");
  // Face and style names are cut to their buffers.
  const std::string long_name(500, 'N');
  const auto runs = runs_of("{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset0 " + long_name + ";}}{\\stylesheet{" +
                            long_name + ";}}{\\f0 a}}");
  ASSERT_EQ(runs.size(), 2u);
  std::string name;
  int pitch = 0, charset = 0;
  ASSERT_TRUE(gui()->get_curr_fmly(runs[0].props.font, name, pitch, charset));
  EXPECT_EQ(name, std::string(RTFReader::kMaxName, 'N'));
  // Truncated input and zero bytes end without a run.
  EXPECT_EQ(text_of(std::string("{\\rtf1 a\0b}", 11)), "");
  EXPECT_EQ(text_of("{\\rtf1 {\\fonttbl{\\f0 abc"), "");
  EXPECT_EQ(text_of("\\"), "");
}

}  // namespace
