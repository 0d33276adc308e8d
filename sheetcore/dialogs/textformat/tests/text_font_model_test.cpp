// The character dialog's model over a text region typed on the fixed-metrics context: the
// selection's values shown, mixed values left alone, only the changed values laid over the
// selection.
#include <gtest/gtest.h>

#include "sheetdialogs/text_font_model.h"
#include "text_fixture.h"

namespace {

enum Slot { kFamily, kSize, kColour, kBold, kItalic, kUnderline, kStrike, kScript, kUpright };

using TextFontDialog = TextEditing;

TEST_F(TextFontDialog, ShowsTheSelectionsValuesAndChangesOnlyWhatWasChosen) {
  type("abcdef");
  select(0, 3);
  int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  txt::set_chrprop(*region, bold);
  int size[9] = {0, 18, 0, -1, -1, -1, -1, -1, 0};
  select(0, 1);
  txt::set_chrprop(*region, size);
  select(0, 3);
  const std::vector<int> before = chr(0, 3);
  ASSERT_EQ(before[kSize], 0) << "mixed sizes";
  ASSERT_EQ(before[kBold], 1);

  bool shown = false;
  ASSERT_EQ(run_text_font_command(*doc, [&](TextFontModel& m) {
              shown = true;
              EXPECT_TRUE(m.anything_given());
              EXPECT_EQ(m.choice.points, 0) << "no size for mixed sizes";
              EXPECT_EQ(m.choice.weight, 700);
              EXPECT_EQ(m.choice.face, "Arial");
              m.choice.italic = 1;
              m.choice.script = 2;
              return true;
            }),
            1);
  EXPECT_TRUE(shown);
  const std::vector<int> after0 = chr(0, 1), after1 = chr(1, 3);
  EXPECT_EQ(after0[kSize], 18) << "the size was not chosen: each character keeps its own";
  EXPECT_NE(after1[kSize], 18);
  EXPECT_EQ(after0[kItalic], 1);
  EXPECT_EQ(after1[kItalic], 1);
  EXPECT_EQ(after0[kScript], 2);
  EXPECT_EQ(chr(3, 6)[kItalic], 0) << "outside the selection nothing changes";
  EXPECT_TRUE(doc->is_changed());
}

TEST_F(TextFontDialog, ChosenSizeFaceAndColourJoinTheTables) {
  type("xyz");
  select(0, 3);
  ASSERT_EQ(run_text_font_command(*doc, [](TextFontModel& m) {
              m.choice.points = 24;
              m.choice.size_edited = true;
              m.choice.face = "Courier New";
              m.choice.colour = GUIService::Rgb{200, 10, 10};
              return true;
            }),
            1);
  const std::vector<int> v = chr(0, 3);
  EXPECT_EQ(v[kSize], 24);
  std::string name;
  int pitch = 0, charset = 0;
  ASSERT_NE(doc->guiservice()->get_curr_fmly(v[kFamily], name, pitch, charset), 0);
  EXPECT_EQ(name, "Courier New");
  GUIService::Rgb rgb;
  ASSERT_NE(doc->guiservice()->get_curr_colr(v[kColour], rgb), 0);
  EXPECT_EQ(rgb, (GUIService::Rgb{200, 10, 10}));
}

TEST_F(TextFontDialog, CancelAndOtherRegionsChangeNothing) {
  type("abc");
  select(0, 3);
  const std::vector<int> before = chr(0, 3);
  EXPECT_EQ(run_text_font_command(*doc, [](TextFontModel& m) {
              m.choice.italic = 1;
              return false;
            }),
            0);
  EXPECT_EQ(chr(0, 3), before);
  doc->set_current_region(nullptr);
  EXPECT_EQ(run_text_font_command(*doc, [](TextFontModel&) { return true; }), 0);
}

TEST(TextFontModel, PrefillMapsFlagsScriptsAndCharacterSets) {
  docDocument doc(false);
  GUIService& fonts = *doc.guiservice();
  const int symbol = fonts.get_fmlyid("Symbols", 1, 2);
  const int other = fonts.get_fmlyid("Wide", 0, 77);
  const int values[9] = {symbol, 0, 0, 0, 1, -1, 0, 7, 0};
  const TextFontModel m(fonts, values);
  EXPECT_EQ(m.choice.face, "Symbols");
  EXPECT_EQ(m.choice.charset, 2) << "the symbol set passes";
  EXPECT_EQ(m.choice.weight, 400);
  EXPECT_EQ(m.choice.italic, 1);
  EXPECT_EQ(m.choice.underline, -1);
  EXPECT_EQ(m.choice.strike, 0);
  EXPECT_EQ(m.choice.script, -1) << "an unknown script position is indeterminate";
  const int wide[9] = {other, 0, 0, -1, -1, -1, -1, 1, 0};
  const TextFontModel w(fonts, wide);
  EXPECT_EQ(w.choice.charset, 0) << "other sets become the ANSI set";
  EXPECT_EQ(w.choice.script, 1);
  const int nothing[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  EXPECT_FALSE(TextFontModel(fonts, nothing).anything_given());
}

}  // namespace
