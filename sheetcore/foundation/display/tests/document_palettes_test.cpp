#include "display/document_palettes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DocumentPalettesTest : public ::testing::Test {
 protected:
  void TearDown() override { reset_palettes(); }
  std::vector<int> hints;
  document_palettes doc{[this](int hint) { hints.push_back(hint); }};
};

ts_pal palette_of(int n, uint8_t shade) {
  std::vector<PALETTEENTRY> e(static_cast<size_t>(n), PALETTEENTRY{shade, shade, 3, 0});
  return ts_pal(e.data(), n);
}

}  // namespace

TEST_F(DocumentPalettesTest, SelectingAPaletteMarksTheWorkingCopy) {
  const ts_pal picture = palette_of(40, 77);
  doc.set_palette(&picture);
  EXPECT_TRUE(doc.selected_palette().shares_with(picture));
  EXPECT_FALSE(doc.current_palette().shares_with(picture));
  EXPECT_EQ(doc.current_palette().entries()[0].peFlags, PC_NOCOLLAPSE);
  EXPECT_EQ(picture.entries()[0].peFlags, 0);
  EXPECT_EQ(hints, std::vector<int>{1});
  doc.set_palette(&picture);  // the same colours: nothing
  EXPECT_EQ(hints.size(), 1u);
  doc.reset_palette();
  EXPECT_TRUE(doc.selected_palette().same_colors(doc.default_palette()));
  EXPECT_EQ(hints.size(), 2u);
}

TEST_F(DocumentPalettesTest, SixteenColoursAndAForcedDefaultChangeNothing) {
  const ts_pal sixteen = palette_of(16, 5);
  doc.set_palette(&sixteen);
  doc.set_palette(nullptr);
  EXPECT_TRUE(hints.empty());
  doc.ToggleDefaultPalette(nullptr);
  EXPECT_TRUE(doc.flags() & DOC_HAS_DEF_PALETTE);
  const ts_pal picture = palette_of(40, 9);
  doc.set_palette(&picture);
  doc.reset_palette();
  EXPECT_TRUE(hints.empty());
  EXPECT_TRUE(doc.selected_palette().same_colors(doc.default_palette()));
  doc.ToggleDefaultPalette(&picture);
  EXPECT_FALSE(doc.flags() & DOC_HAS_DEF_PALETTE);
  EXPECT_TRUE(doc.selected_palette().shares_with(picture));
}

TEST_F(DocumentPalettesTest, GeneratedPaletteBecomesTheDefault) {
  EXPECT_EQ(doc.ReadGeneratedPalette(5, {"1 2 3"}), 0);  // fewer records than announced
  ASSERT_EQ(doc.ReadGeneratedPalette(3, {"1 2 3", "4 5 6", "7 8 9", "ignored"}), 1);
  EXPECT_EQ(doc.generated_palette_size(), 3);
  EXPECT_EQ(doc.WriteGeneratedPalette(), (std::vector<std::string>{"1 2 3", "4 5 6", "7 8 9"}));
  doc.LimboPaletteFromGeneratedPalette();
  EXPECT_EQ(doc.flags() & (DOC_HAS_DEF_PALETTE | DOC_HAS_GENERATED_PALETTE),
            DOC_HAS_DEF_PALETTE | DOC_HAS_GENERATED_PALETTE);
  EXPECT_EQ(doc.selected_palette().count(), 3);
  EXPECT_TRUE(is_local_format_command(" LOCAL d 10 3 3 0 0"));
  EXPECT_FALSE(is_local_format_command("LOCAL d"));
}
