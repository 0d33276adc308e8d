// Bar placement in the three layouts and the bar and patch boxes.
#include <gtest/gtest.h>

#include "plot3d/bar_cells.h"

namespace plot3d {
namespace {

// A height grid of rows x columns values given row by row.
std::unique_ptr<HeightModel> heights(int rows, int columns, std::vector<float> by_row, int layout, ViewAs kind = ViewAs::bar) {
  auto m = std::make_unique<HeightModel>();
  std::vector<float> h(by_row.size());
  float lo = 1e30f, hi = -1e30f;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const float v = by_row[static_cast<size_t>(i * columns + j)];
      h[static_cast<size_t>(i + j * rows)] = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  m->dataRange = Extent::make({0, lo, 0}, {float(columns - 1), hi, float(rows - 1)});
  m->view_kind = static_cast<int>(kind);
  m->BarPlotLayout = layout;
  m->set_heights(h, rows, columns);
  return m;
}

TEST(BarCells, SpacingSetsTheBarWidth) {
  for (auto [spacing, width] : {std::pair{20, 0.8f}, {100, 0.0f}, {0, 1.0f}}) {
    auto m = heights(1, 2, {1, 2}, 0);
    m->BarPlotSpacing = static_cast<int16_t>(spacing);
    const auto bars = bar_cells(*m);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[1].x1 - bars[1].x0, width, 1e-6) << spacing;
    EXPECT_NEAR(bars[1].z1 - bars[1].z0, width, 1e-6) << spacing;
    EXPECT_EQ(bars[1].y0, 0.0f);
    EXPECT_EQ(bars[1].y1, 2.0f);
  }
}

TEST(BarCells, StackedColumnsPileUpAndDown) {
  auto m = heights(3, 1, {2, -1, 3}, 1);
  const auto bars = bar_cells(*m);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ((std::array<float, 2>{bars[0].y0, bars[0].y1}), (std::array<float, 2>{0, 2}));
  EXPECT_EQ((std::array<float, 2>{bars[1].y0, bars[1].y1}), (std::array<float, 2>{-1, 0}));
  EXPECT_EQ((std::array<float, 2>{bars[2].y0, bars[2].y1}), (std::array<float, 2>{2, 5}));
  const Extent box = m->get_extent();
  EXPECT_LE(box.min.y, -1.0f);
  EXPECT_GE(box.max.y, 5.0f);
  EXPECT_FLOAT_EQ(box.min.x, -0.5f) << "one cell around the origin in x";
  EXPECT_FLOAT_EQ(box.max.x, 0.5f);
}

TEST(BarCells, SideBySideBarsShareTheirColumn) {
  auto m = heights(3, 1, {1, 2, 3}, 2);
  const auto bars = bar_cells(*m);
  ASSERT_EQ(bars.size(), 3u);
  const float c = 0.8f;
  const float offsets[3] = {-0.375f, -0.125f, 0.125f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR((bars[size_t(i)].z0 + bars[size_t(i)].z1) / 2, offsets[i], 1e-6) << i;
    EXPECT_NEAR(bars[size_t(i)].z1 - bars[size_t(i)].z0, c / 4, 1e-6) << i;
  }
  m->BarPlotLayout = 7;
  EXPECT_TRUE(bar_cells(*m).empty());
}

TEST(BarCells, BoxesOfMatrixBarsAndPatches) {
  auto bars = heights(2, 2, {1, 2, 3, 4}, 0);
  const Extent b = bars->get_extent();
  EXPECT_EQ(b.min.y, 0.0f) << "all-positive bars still stand on 0";
  EXPECT_EQ(b.min.x, -0.5f);
  EXPECT_EQ(b.max.z, 1.5f);
  auto patches = heights(2, 2, {1, 2, 3, 4}, 0, ViewAs::patch);
  const Extent p = patches->get_extent();
  EXPECT_EQ(p.min.y, 1.0f) << "patches keep the data's vertical range";
  EXPECT_EQ(p.max.x, 1.5f);
  EXPECT_EQ(patches->boxValid, 1);
}

}  // namespace
}  // namespace plot3d
