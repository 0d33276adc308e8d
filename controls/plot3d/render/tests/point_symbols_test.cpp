// Point symbols and the point sort.
#include <gtest/gtest.h>

#include "plot3d/point_symbols.h"

namespace plot3d {
namespace {

TEST(PointSymbols, PlainPointsWhenOpenGlCanDrawThem) {
  struct Case {
    float size;
    float largest;
    PointSymbolKind symbol;
    bool points;
  } cases[] = {
      {5, 10, PointSymbolKind::dot, true},       // PointSize 2 at 96 pixels per inch
      {5, 10, PointSymbolKind::x, false},
      {5, 4, PointSymbolKind::dot, false},       // larger than OpenGL draws
      {1.4f, 1, PointSymbolKind::plus, true},    // PointSize 0.2: one pixel
      {2.4f, 1, PointSymbolKind::box, true},
      {2.4f, 1, PointSymbolKind::diamond, true},
      {2.4f, 1, PointSymbolKind::plus, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(use_opengl_points(c.size, c.largest, static_cast<int32_t>(c.symbol)), c.points)
        << c.size << " symbol " << static_cast<int>(c.symbol);
}

TEST(PointSymbols, ShapesOfFivePixelSymbols) {
  const SymbolBitmap x = make_symbol_bitmap(1, 5, 1);
  ASSERT_EQ(x.side, 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(x.at(k, k)) << k;
    EXPECT_TRUE(x.at(k, 4 - k)) << k;
  }
  EXPECT_FALSE(x.at(2, 0));
  const SymbolBitmap plus = make_symbol_bitmap(2, 5, 1);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(plus.at(k, 2));
    EXPECT_TRUE(plus.at(2, k));
  }
  EXPECT_FALSE(plus.at(0, 0));
  const SymbolBitmap box = make_symbol_bitmap(3, 5, 1);
  int set = 0;
  for (uint8_t p : box.pixels) set += p;
  EXPECT_EQ(set, 25) << "a filled box";
  const SymbolBitmap diamond = make_symbol_bitmap(4, 5, 1);
  EXPECT_TRUE(diamond.at(2, 2));
  EXPECT_TRUE(diamond.at(2, 0));
  EXPECT_FALSE(diamond.at(0, 0));
  EXPECT_EQ(make_symbol_bitmap(0, 4.49f, 1).side, 4);
  EXPECT_EQ(make_symbol_bitmap(0, 4.5f, 1).side, 5);
  // Packed rows run bottom-up from the high bit, padded to four bytes.
  const auto bits = x.packed();
  ASSERT_EQ(bits.size(), 20u);
  EXPECT_EQ(bits[0], 0x88) << "the bottom row: both diagonals' ends";
  EXPECT_EQ(bits[8], 0x20) << "the middle row: the crossing";
}

TEST(PointSymbols, SortOrdersByOneCoordinate) {
  MeshModel m;
  ASSERT_TRUE(m.set_grid({{0, 3, 9}, {0, 1, 7}, {0, 2, 8}}, 3, 1));
  EXPECT_EQ(sort_point_indices(m, 1), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(sort_point_indices(m, 2), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(sort_point_indices(m, 0), (std::vector<int>{0, 1, 2})) << "ties keep storage order";
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// Saved point sizes may be anything: symbols stay within 256 pixels.
TEST(PointSymbols, OutlandishSizesStayBounded) {
  EXPECT_EQ(make_symbol_bitmap(1, 1e30f, 1).side, 256);
  EXPECT_EQ(make_symbol_bitmap(1, std::numeric_limits<float>::quiet_NaN(), 1).side, 256);
  EXPECT_EQ(make_symbol_bitmap(1, -5, 1).side, 0);
  EXPECT_FALSE(use_opengl_points(std::numeric_limits<float>::infinity(), 10, 1));
}

}  // namespace
}  // namespace plot3d
