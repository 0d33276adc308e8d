// Plot model settings and grid geometry.
#include <gtest/gtest.h>

#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {
namespace {

TEST(PlotModelDefaults, FlagsReadAsTheDefaultWord) {
  const PlotModel m;
  const std::vector<Flag> on = {Flag::DrawLines, Flag::DrawZContours, Flag::SmoothShading,
                                Flag::DrawContourLines, Flag::ScatterPoints, Flag::BarLines,
                                Flag::PatchLines, Flag::VectorLines, Flag::BarFilled, Flag::PatchFilled,
                                Flag::AutoContourX, Flag::AutoContourY, Flag::AutoContourZ,
                                Flag::AutoContourX3D, Flag::AutoContourY3D, Flag::AutoContourZ3D};
  for (int bit = 0; bit <= static_cast<int>(Flag::NumberedContoursZ); ++bit) {
    if (bit == 8 || bit == 14) continue;
    const bool expected = std::find(on.begin(), on.end(), static_cast<Flag>(bit)) != on.end();
    EXPECT_EQ(m.flag(static_cast<Flag>(bit)), expected) << "bit " << bit;
  }
  // The automatic flag makes the count read 15 while 14 is stored.
  EXPECT_EQ(m.contours[0], 14);
  EXPECT_EQ(m.contour_count(0, false), 15);
  PlotModel manual;
  manual.set_flag(Flag::AutoContourX, false);
  EXPECT_EQ(manual.contour_count(0, false), 14);
}

TEST(PlotModelDefaults, SetFlagsKeepsTheUnusedHighBitsClear) {
  PlotModel m;
  m.set_flags(true, 0, 0xFFFFFFFFu);
  EXPECT_EQ(m.flags >> 44, 0u);
  EXPECT_TRUE(m.flag(Flag::NumberedContoursZ));
  m.set_flags(false, 0x4u, 0);
  EXPECT_FALSE(m.flag(Flag::DrawLines));
}

TEST(PlotModelSettings, CopyOntoItselfChangesNothingAndCopiesStartUnset) {
  PlotModel a;
  a.LineWidth = 3;
  a.ColormapName = "hot";
  a.quickPlot = std::make_unique<QuickPlotData>();
  a.quickPlot->variables = 2;
  a.quickPlot->M = 40;
  a.copy_settings(a);
  EXPECT_EQ(a.quickPlot->variables, 2);
  EXPECT_EQ(a.LineWidth, 3);

  PlotModel b;
  b.IsQuickplot = 1;
  b.copy_settings(a);
  EXPECT_EQ(b.LineWidth, 3);
  EXPECT_EQ(b.ColormapName, "hot");
  ASSERT_TRUE(b.quickPlot);
  EXPECT_EQ(b.quickPlot->M, 40);
  EXPECT_EQ(b.quickPlot->variables, 0);
  EXPECT_EQ(b.IsQuickplot, 1) << "IsQuickplot is not a copied setting";
}

TEST(PlotModelGeometry, AxisScaleOfAFlatExtentIsOneForTheHeight) {
  PlotModel m;
  const float z = m.compute_axis_scale(Extent::make({0, 5, 0}, {4, 5, 2}));
  EXPECT_FLOAT_EQ(m.axisScale.x, 1.0f);
  EXPECT_FLOAT_EQ(m.axisScale.y, 1.0f);
  EXPECT_FLOAT_EQ(m.axisScale.z, 2.0f);
  EXPECT_FLOAT_EQ(z, 2.0f);
}

TEST(PlotModelGeometry, BaseBoxIncludesZeroHeight) {
  PlotModel m;
  m.dataRange = Extent::make({0, 2, 0}, {1, 3, 1});
  EXPECT_EQ(m.get_extent().min.y, 0.0f);
  EXPECT_EQ(m.get_extent().max.y, 3.0f);
  EXPECT_EQ(Extent::make({}, {}, {0, 0, 0}).direction, (Vec3{0, 0, 1}));
  EXPECT_EQ(Extent::make({}, {}, {0, 3, 4}).direction, (Vec3{0, 0.6f, 0.8f}));
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Extent::make({}, {}, {0, 0, inf}).direction, (Vec3{0, 0, 1})) << "no number: along z";
  // A unit direction is kept bit for bit, so saved extents never drift.
  const Vec3 unit = Extent::make({}, {}, {1, 2, 3}).direction;
  EXPECT_EQ(Extent::make({}, {}, unit).direction, unit);
}

TEST(PlotModelGeometry, HeightGridVerticesFollowTheOrigin) {
  HeightModel m;
  m.origin = 1;
  ASSERT_TRUE(m.set_heights({7, 8, 9, 10, 11, 12}, 2, 3));
  EXPECT_EQ(m.vertex(0, 0), (Vec3{1, 7, 1}));
  EXPECT_EQ(m.vertex(1, 2), (Vec3{3, 12, 2}));
  EXPECT_FALSE(m.can_interpolate());
  EXPECT_FALSE(m.set_heights({}, 0, 3));
  EXPECT_FALSE(m.set_heights({1, 2}, 2, 3)) << "a height count that does not match the size";
}

TEST(PlotModelGeometry, InterpolatedGridReplacesAndRestoresTheStoredPoints) {
  MeshModel m;
  ASSERT_TRUE(m.set_grid({{0, 0, 0}, {2, 1, 0}, {0, 0, 4}}, 3, 1, std::vector<Vec3>(3, Vec3{0, 1, 0})));
  m.dataRange = Extent::make({0, 0, 0}, {2, 1, 4});
  EXPECT_TRUE(m.can_interpolate());
  EXPECT_FALSE(m.install_height_grid({1, 2}, 1, 2)) << "a size below 2";
  ASSERT_TRUE(m.install_height_grid({1, 2, 3, 4}, 2, 2));
  EXPECT_TRUE(m.can_interpolate());
  EXPECT_FALSE(m.has_normals());
  EXPECT_EQ(m.vertex(1, 1), (Vec3{2, 4, 4}));
  m.restore_stored_grid();
  EXPECT_EQ(m.rows(), 3);
  EXPECT_EQ(m.columns(), 1);
  EXPECT_TRUE(m.has_normals());
  EXPECT_EQ(m.vertex(1, 0), (Vec3{2, 1, 0}));
}

}  // namespace
}  // namespace plot3d
