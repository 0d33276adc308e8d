#include "display/font_faces.h"
#include "text_layout_fixture.h"

namespace {

LOGFONT described(tsFont* font) {
  LOGFONT lf;
  EXPECT_TRUE(font != nullptr && font->get_log_font(&lf));
  return lf;
}

TEST_F(TextLayoutTest, ScriptsTakeFourFifthsOfTheSize) {
  GUIService* gui = doc->guiservice();
  tsFont* sub = gui->get_font(&ic, 1, 11, 0, 0, 0, 0, true);
  EXPECT_EQ(sub, gui->get_font(&ic, 1, 8, 0, 0, 0, 0, false));
  EXPECT_EQ(gui->get_font(&ic, 1, 12, 0, 0, 0, 0, true), gui->get_font(&ic, 1, 9, 0, 0, 0, 0, false));
  EXPECT_EQ(described(sub).lfHeight, -points_to_font_height(8));
}

TEST_F(TextLayoutTest, StrikeOutIsPartOfTheFontAndOnlyOneSwitchesAStyleOn) {
  GUIService* gui = doc->guiservice();
  tsFont* plain = gui->get_font(&ic, 1, 10, 0, 0, 0, 0);
  tsFont* struck = gui->get_font(&ic, 1, 10, 0, 0, 0, 1);
  EXPECT_NE(plain, struck);
  EXPECT_EQ(described(struck).lfStrikeOut, 1);
  EXPECT_EQ(described(plain).lfStrikeOut, 0);
  EXPECT_EQ(gui->get_font(&ic, 1, 10, -1, -1, -1, -1), plain);  // unset values mean off
  EXPECT_EQ(described(gui->get_font(&ic, 1, 10, 1, 1, 1, 0)).lfWeight, 700);
}

TEST_F(TextLayoutTest, FamiliesAreFoundByNameKindAndCharacterSet) {
  GUIService* gui = doc->guiservice();
  const int swiss = gui->get_fmlyid("Face", 2, 0);
  EXPECT_EQ(gui->get_fmlyid("Face", 0, 0), swiss);  // kind 0 matches any kind
  EXPECT_NE(gui->get_fmlyid("Face", 1, 0), swiss);
  EXPECT_NE(gui->get_fmlyid("Face", 2, 2), swiss);  // another character set
  EXPECT_NE(gui->get_fmlyid("face", 2, 0), swiss);  // names compare case-sensitively
}

}  // namespace
