// Builders of grid models from planes of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plot3d/model_set.h"

namespace plot3d {
namespace {

TEST(ModelBuilders, OnePointHeightGridWidensTheSceneOnAllAxes) {
  ModelSet set;
  set.origin = 0;
  const double h[] = {5.0};
  int counter = 0;
  ASSERT_TRUE(set.build_height_grid({h, 0}, 1, 1, &counter));
  EXPECT_EQ(counter, 1);
  const Extent& b = set.scene_bounds();
  EXPECT_FLOAT_EQ(b.min.x, -1);  // coordinate 0: widened by 1
  EXPECT_FLOAT_EQ(b.max.x, 1);
  EXPECT_FLOAT_EQ(b.min.y, 4.95f);  // 1% of 5
  EXPECT_FLOAT_EQ(b.max.y, 5.05f);
  PlotModel* m = set.find(0);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->has_data());
  EXPECT_EQ(m->inUse, 1);
  EXPECT_TRUE(set.modified);
}

TEST(ModelBuilders, HeightGridReadsColumnMajorWithLeadingDimension) {
  ModelSet set;
  set.origin = 1;
  // A 2 x 2 grid stored with leading dimension 3 (the third row is padding).
  const double h[] = {1, 2, 99, 3, 4, 99};
  int counter = 4;
  ASSERT_TRUE(set.build_height_grid({h, 3}, 2, 2, &counter));
  auto* m = set.find(4)->as_height_grid();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertex(1, 0), (Vec3{1, 2, 2}));
  EXPECT_EQ(m->vertex(0, 1), (Vec3{2, 3, 1}));
  EXPECT_EQ(m->dataRange.min, (Vec3{1, 1, 1}));
  EXPECT_EQ(m->dataRange.max, (Vec3{2, 4, 2}));
}

TEST(ModelBuilders, FailuresKeepThePlaceholderAndAdvanceTheCounter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::vector<double> values;
    int rows, columns;
    bool vectors;
    const char* message;
  } cases[] = {
      {"NaN height", {1, nan, 3, 4}, 2, 2, false, kNonScalarValue},
      {"infinite height", {inf}, 1, 1, false, kNonScalarValue},
      {"one-row vector field", {1, 2, 3}, 1, 3, true, kMustBeMultidimensional},
      {"one-column vector field", {1, 2, 3}, 3, 1, true, kMustBeMultidimensional},
      {"NaN vector", {1, 2, nan, 4}, 2, 2, true, kNonScalarValue},
  };
  for (const Case& c : cases) {
    ModelSet set;
    set.model(2).LineWidth = 4;
    int counter = 2;
    const bool ok = c.vectors ? set.build_vector_field({c.values.data(), 0}, {}, c.rows, c.columns, &counter)
                              : set.build_height_grid({c.values.data(), 0}, c.rows, c.columns, &counter);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(counter, 3) << c.name;
    ASSERT_EQ(set.errors().size(), 1u) << c.name;
    EXPECT_EQ(set.errors()[0].message, c.message) << c.name;
    EXPECT_EQ(set.errors()[0].model, 2) << c.name;
    EXPECT_FALSE(set.find(2)->has_data()) << c.name;
    EXPECT_EQ(set.find(2)->LineWidth, 4) << c.name;
  }
}

TEST(ModelBuilders, InterruptionReachesTheCallerWithTheCounterAdvanced) {
  ModelSet set;
  const double h[] = {1, 2, 3, 4};
  int counter = 0;
  int asked = 0;
  EXPECT_THROW(set.build_height_grid({h, 0}, 2, 2, &counter, [&] { return ++asked == 1; }), PlotInterrupted);
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(set.errors().empty());
  EXPECT_FALSE(set.find(0)->has_data());
}

TEST(ModelBuilders, XyzMeshWithoutXPlanePutsPointsAtXZero) {
  ModelSet set;
  const double y[] = {1, 2, 3, 4}, z[] = {5, 6, 7, 8};
  int counter = 0;
  ASSERT_TRUE(set.build_xyz_mesh({}, {y, 0}, {z, 0}, 2, 2, &counter));
  auto* m = set.find(0)->as_mesh();
  EXPECT_EQ(m->vertex(1, 1), (Vec3{4, 8, 0}));
  EXPECT_EQ(m->dataRange.min, (Vec3{1, 5, 0}));
  const double bad[] = {1, std::numeric_limits<double>::infinity(), 3, 4};
  EXPECT_FALSE(set.build_xyz_mesh({bad, 0}, {y, 0}, {z, 0}, 2, 2, &counter));
  EXPECT_EQ(set.errors().back().message, kFailedToCreateSurface);
}

TEST(ModelBuilders, VectorFieldPadsItsRangeAndRecordsTheLongestVector) {
  ModelSet set;
  set.model(0).view_kind = static_cast<int>(ViewAs::vector_field);
  const double re[] = {3, 0, 1, 1}, im[] = {4, 1, 0, 1};
  int counter = 0;
  ASSERT_TRUE(set.build_vector_field({re, 0}, {im, 0}, 2, 2, &counter));
  auto* m = set.find(0)->as_mesh();
  EXPECT_DOUBLE_EQ(m->maxVectorLength, 5.0);
  EXPECT_TRUE(m->builtAsVectorField);
  EXPECT_EQ(m->vertex(0, 0), (Vec3{4, 0, 3}));
  EXPECT_FLOAT_EQ(m->dataRange.min.x, -1.4f);
  EXPECT_FLOAT_EQ(m->dataRange.max.z, 2.4f);
  EXPECT_FLOAT_EQ(set.scene_bounds().max.x, 2.4f);
}

}  // namespace
}  // namespace plot3d
