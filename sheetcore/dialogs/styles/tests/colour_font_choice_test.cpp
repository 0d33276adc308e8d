#include <gtest/gtest.h>

#include "sheetdialogs/colour_font_choice.h"

namespace {

TEST(StandardColours, IndexFindsExactColoursOnlyAndIgnoresFlagBits) {
  EXPECT_EQ(standard_colours().size(), 16u);
  EXPECT_STREQ(standard_colours()[13].key, "CCFuschia");
  EXPECT_EQ(standard_colour_index(rgb_value(0, 0, 0)), 0);
  EXPECT_EQ(standard_colour_index(rgb_value(128, 0, 0)), 1);  // maroon: red in the low byte
  EXPECT_EQ(standard_colour_index(rgb_value(0, 0, 128)), 4);
  EXPECT_EQ(standard_colour_index(rgb_value(255, 255, 255) | kPaletteColourFlag), 15);
  EXPECT_EQ(standard_colour_index(rgb_value(1, 2, 3)), -1);
  EXPECT_EQ(standard_colour_at(9), static_cast<long>(rgb_value(255, 0, 0)));
  EXPECT_EQ(standard_colour_at(-1), -1);
  EXPECT_EQ(standard_colour_at(16), -1);
}

TEST(ColourDialog, TitleByKind) {
  EXPECT_STREQ(colour_dialog_title_key(0), "ColorDlgTitleBck");
  EXPECT_STREQ(colour_dialog_title_key(4), "ColorDlgTitleHilite");
  EXPECT_EQ(colour_dialog_title_key(-1), nullptr);
  EXPECT_EQ(colour_dialog_title_key(5), nullptr);
}

TEST(ColourDialog, OutcomeChangesTheColourOnlyWhenItDiffers) {
  struct Case {
    const char* what;
    ColourDialogOutcome outcome;
    uint32_t given;
    bool answer;
    uint32_t after;
    bool is_default;
  };
  const uint32_t red = rgb_value(255, 0, 0);
  const Case cases[] = {
      {"cancel", {false, rgb_value(0, 0, 255), false}, red, false, red, false},
      {"same colour", {true, red, false}, red, false, red, false},
      {"new colour", {true, rgb_value(0, 0, 255), false}, red, true, rgb_value(0, 0, 255) | kPaletteColourFlag, false},
      {"flagged colour counts as changed", {true, red, false}, red | kPaletteColourFlag, true, red | kPaletteColourFlag,
       false},
      {"default button", {false, 0, true}, red, true, red, true},
  };
  for (const Case& c : cases) {
    uint32_t colour = c.given;
    bool is_default = !c.is_default;
    EXPECT_EQ(apply_colour_choice(c.outcome, colour, is_default), c.answer) << c.what;
    EXPECT_EQ(colour, c.after) << c.what;
    EXPECT_EQ(is_default, c.is_default) << c.what;
  }
}

TEST(FontFamily, AbbreviatedScreenAndPrinterNamesAreShortened) {
  EXPECT_EQ(stored_font_family("Courier (S)"), "Courier");
  EXPECT_EQ(stored_font_family("Times (P)"), "Times");
  EXPECT_EQ(stored_font_family("Arial"), "Arial");
  EXPECT_EQ(stored_font_family("A S)"), "A S)");  // shorter than five characters
  EXPECT_EQ(stored_font_family(""), "");
}

}  // namespace
