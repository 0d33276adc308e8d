#include "display/palettes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sheetcore/colors.h"

namespace {

class PalettesTest : public ::testing::Test {
 protected:
  void TearDown() override { reset_palettes(); }
};

PALETTEENTRY at(const ts_pal& p, int i) { return p.entries()[static_cast<size_t>(i)]; }

void expect_entry(const PALETTEENTRY& e, int r, int g, int b, int flags) {
  EXPECT_EQ(e.peRed, r);
  EXPECT_EQ(e.peGreen, g);
  EXPECT_EQ(e.peBlue, b);
  EXPECT_EQ(e.peFlags, flags);
}

}  // namespace

// The default document palette from its formulas.
TEST_F(PalettesTest, DefaultDocumentPalette) {
  const ts_pal p = default_document_palette();
  ASSERT_EQ(p.count(), 236);
  expect_entry(at(p, 0), 255, 255, 255, PC_NOCOLLAPSE);
  expect_entry(at(p, 1), 255, 255, 128, PC_NOCOLLAPSE);
  expect_entry(at(p, 2), 0, 128, 0, PC_NOCOLLAPSE);
  const int grey[15] = {16, 32, 48, 64, 80, 96, 112, 128, 143, 159, 175, 191, 207, 223, 239};
  for (int i = 1; i <= 15; ++i) expect_entry(at(p, 2 + i), grey[i - 1], grey[i - 1], grey[i - 1], PC_NOCOLLAPSE);
  const int level[6] = {0, 51, 102, 153, 204, 255};
  int k = 18;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        if (r + g + b < 15) expect_entry(at(p, k++), level[r], level[g], level[b], PC_NOCOLLAPSE);
  EXPECT_EQ(k, 233);
  for (; k < 236; ++k) expect_entry(at(p, k), 0, 0, 0, 0);
}

TEST_F(PalettesTest, HueScaleFromItsFormula) {
  struct Case {
    double h, s, v;
    int r, g, b;
  };
  const Case cases[] = {{1, 1, 1, 255, 13, 0}, {0, 1, 1, 153, 0, 255}, {0.5, 0, 1, 255, 255, 255}};
  for (const Case& c : cases) {
    tsryRGBcolor color;
    color.SetFromHSV(c.h, c.s, c.v);
    EXPECT_EQ(color.red(), c.r);
    EXPECT_EQ(color.green(), c.g);
    EXPECT_EQ(color.blue(), c.b);
  }
}

TEST_F(PalettesTest, CopiesShareAndOutliveTheFirst) {
  const PALETTEENTRY e[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  auto* first = new ts_pal(e, 3);
  ts_pal copy(*first);
  EXPECT_TRUE(copy.shares_with(*first));
  delete first;
  ASSERT_EQ(copy.count(), 3);
  expect_entry(at(copy, 2), 7, 8, 9, 0);
  ts_pal d;
  EXPECT_TRUE(d.is_default());
  EXPECT_EQ(d.count(), 15);
  d = copy;
  EXPECT_FALSE(d.is_default());
  ts_pal empty(e, 0);
  EXPECT_TRUE(empty.is_default());
  EXPECT_TRUE(ts_pal().same_colors(ts_pal()));
}

TEST_F(PalettesTest, SameColorsComparesCountsAndEntries) {
  const PALETTEENTRY a[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  const PALETTEENTRY b[2] = {{1, 2, 3, 0}, {4, 5, 6, PC_NOCOLLAPSE}};
  EXPECT_TRUE(ts_pal(a, 2).same_colors(ts_pal(a, 2)));
  EXPECT_FALSE(ts_pal(a, 2).same_colors(ts_pal(b, 2)));
  EXPECT_FALSE(ts_pal(a, 2).same_colors(ts_pal(a, 1)));
}

TEST_F(PalettesTest, FramingAndNoCollapse) {
  std::vector<PALETTEENTRY> e(200, PALETTEENTRY{10, 20, 30, 0});
  e[5] = {255, 0, 0, 0};  // a static colour
  ts_pal p(e.data(), 200);
  ASSERT_EQ(p.frame_with_system_colors(), 1);
  ASSERT_EQ(p.count(), 220);
  for (int i = 0; i < 10; ++i) {
    expect_entry(at(p, i), STATIC_COLORS[i].peRed, STATIC_COLORS[i].peGreen, STATIC_COLORS[i].peBlue, 0);
    expect_entry(at(p, 210 + i), STATIC_COLORS[10 + i].peRed, STATIC_COLORS[10 + i].peGreen,
                 STATIC_COLORS[10 + i].peBlue, 0);
  }
  ASSERT_EQ(p.mark_no_collapse(), 1);
  EXPECT_EQ(at(p, 15).peFlags, 0);
  EXPECT_EQ(at(p, 16).peFlags, PC_NOCOLLAPSE);
  ts_pal d;
  EXPECT_EQ(d.frame_with_system_colors(), 0);  // the shared default palette stays as it is
}

TEST_F(PalettesTest, ColorRecordsRoundTrip) {
  const ts_pal p = palette_from_color_records({"10 20 30", "40", "", "300 1 2"});
  ASSERT_EQ(p.count(), 4);
  expect_entry(at(p, 0), 10, 20, 30, PC_NOCOLLAPSE);
  expect_entry(at(p, 1), 40, 20, 30, PC_NOCOLLAPSE);
  expect_entry(at(p, 2), 40, 20, 30, PC_NOCOLLAPSE);
  expect_entry(at(p, 3), 44, 1, 2, PC_NOCOLLAPSE);
  const auto records = p.write_colors();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3], "44 1 2");
  EXPECT_TRUE(palette_from_color_records(records).same_colors(p));
  EXPECT_EQ(&get_app_palette(), &get_app_palette());
}
