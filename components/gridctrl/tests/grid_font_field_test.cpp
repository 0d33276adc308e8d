// A table's font as the text of a property sheet's font field, and the tables' named property
// that takes it.
#include <gtest/gtest.h>

#include "grid_fixture.h"
#include "gridctrl/grid_font.h"

namespace {

TEST(GridFontField, TextNamesHeightWeightItalicAndFace) {
  GridFont base = default_main_font();
  base.underline = 1;
  EXPECT_EQ(font_field_text(base), "-12;400;0;Arial");
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"-30;700;1;DejaVu Sans", true},
      {"16;100;0;Face;with;semicolons", true},
      {"", false},
      {"-12;400;0", false},           // no face
      {"-12;400;0;", false},          // an empty face
      {"0;400;0;Arial", false},       // no height
      {"-1001;400;0;Arial", false},   // out of reason
      {"-12;0;0;Arial", false},       // weights are 1 to 1000
      {"-12;400;2;Arial", false},     // italic is 0 or 1
      {"-12x;400;0;Arial", false},
      {"-12;400;0;0123456789012345678901234567890123", false},  // longer than a face holds
  };
  for (const Case& c : cases) {
    GridFont out = base;
    EXPECT_EQ(font_from_field_text(c.text, base, out), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(out, base) << c.text;
      continue;
    }
    // What the text does not name stays as it was; the text comes back unchanged.
    EXPECT_EQ(out.underline, 1) << c.text;
    EXPECT_EQ(font_field_text(out), c.text);
  }
}

TEST(GridFontField, TheFontPropertySetsTheMainFontAndMeasuresTheCells) {
  GridHolder grid;
  std::string text;
  ASSERT_EQ(grid->GetProperty(kFontProperty, &text), S_OK);
  EXPECT_EQ(text, "-12;400;0;Arial");
  const int32_t height = grid->cell_height();
  ASSERT_EQ(grid->SetProperty(kFontProperty, "-24;700;0;Arial"), S_OK);
  EXPECT_EQ(grid->main_font().height, -24);
  EXPECT_NE(grid->small_font(), default_small_font());
  EXPECT_GT(grid->cell_height(), height);
  EXPECT_EQ(grid->SetProperty(kFontProperty, "nothing"), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(grid->main_font().height, -24);
}

}  // namespace
