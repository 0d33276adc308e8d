// Builders of grid models from planes of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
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

// Three matrices of one size over the given planes (imaginary parts optional).
XyzMatrices xyz_matrices(int rows, int columns, const double* x, const double* y, const double* z,
                         const double* ix = nullptr, const double* iy = nullptr, const double* iz = nullptr) {
  auto one = [&](const double* re, const double* im) {
    return XyzMatrix{true, rows, columns, {re, 0}, {im, 0}};
  };
  return {one(x, ix), one(y, iy), one(z, iz)};
}

TEST(ModelBuilders, XyzMatricesAreCheckedInOrder) {
  const double a[] = {1, 2, 3, 4};
  struct Case {
    const char* name;
    XyzMatrices m;
    const char* failure;
  };
  XyzMatrices missing = xyz_matrices(2, 2, a, a, a);
  missing.y.isArray = false;
  XyzMatrices wrongSize = xyz_matrices(2, 2, a, a, a);
  wrongSize.z.columns = 1;
  XyzMatrices notArrayAndWrongSize = wrongSize;
  notArrayAndWrongSize.x.isArray = false;
  const Case cases[] = {
      {"real", xyz_matrices(2, 2, a, a, a), nullptr},
      {"complex", xyz_matrices(2, 2, a, a, a, a, a, a), nullptr},
      {"a missing matrix", missing, kMustBeArray},
      {"sizes differ", wrongSize, kArraySizeMismatch},
      {"no array before sizes", notArrayAndWrongSize, kMustBeArray},
      {"one complex", xyz_matrices(2, 2, a, a, a, nullptr, a, nullptr), kCannotMixRealAndComplex},
      {"two complex", xyz_matrices(2, 2, a, a, a, a, a, nullptr), kCannotMixRealAndComplex},
  };
  for (const Case& c : cases) {
    bool complex = false;
    const char* failure = check_xyz_matrices(c.m, &complex);
    if (c.failure == nullptr) {
      EXPECT_EQ(failure, nullptr) << c.name;
    } else {
      EXPECT_STREQ(failure, c.failure) << c.name;
    }
    if (std::string(c.name) == "complex") EXPECT_TRUE(complex);
  }
}

TEST(ModelBuilders, ComplexXyzMeshTakesItsNormalsFromTheImaginaryParts) {
  ModelSet set;
  const double x[] = {1, 2, 3, 4, 5, 6}, y[] = {10, 20, 30, 40, 50, 60}, z[] = {0, 0, 1, 1, 2, 2};
  const double ix[] = {1, 0, 0, 0, 0, 0}, iy[] = {0, 0, 0, 0, 0, 7}, iz[] = {0, 1, 0, 0, 0, 0};
  int counter = 0;
  ASSERT_TRUE(set.build_xyz_mesh(xyz_matrices(2, 3, x, y, z, ix, iy, iz), &counter));
  auto* m = set.find(0)->as_mesh();
  ASSERT_TRUE(m->has_normals());
  // Drawing axes: (y, z, x) for vertices and normals alike.
  EXPECT_EQ(m->vertex(1, 2), (Vec3{60, 2, 6}));
  EXPECT_EQ(m->normal(0, 0), (Vec3{0, 0, 1}));
  EXPECT_EQ(m->normal(1, 0), (Vec3{0, 1, 0}));
  EXPECT_EQ(m->normal(1, 2), (Vec3{7, 0, 0}));
  EXPECT_EQ(m->dataRange.min, (Vec3{10, 0, 1}));
  EXPECT_EQ(m->dataRange.max, (Vec3{60, 2, 6}));

  ASSERT_TRUE(set.build_xyz_mesh(xyz_matrices(2, 3, x, y, z), &counter));
  EXPECT_FALSE(set.find(1)->as_mesh()->has_normals()) << "real matrices carry no normals";

  EXPECT_FALSE(set.build_xyz_mesh(xyz_matrices(2, 3, x, y, z, ix, nullptr, nullptr), &counter));
  EXPECT_EQ(set.errors().back().message, kCannotMixRealAndComplex);
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(set.find(2)->has_data());

  int asked = 0;
  EXPECT_THROW(set.build_xyz_mesh(xyz_matrices(2, 3, x, y, z), &counter, [&] { return ++asked == 2; }),
               PlotInterrupted);
  EXPECT_EQ(asked, 2) << "asked after each column";
  EXPECT_EQ(counter, 4);
}

TEST(ModelBuilders, VolumeKeepsEveryLayerAndShowsTheFirst) {
  ModelSet set;
  const double x0[] = {0, 1, 0, 1}, y0[] = {0, 0, 1, 1}, z0[] = {0, 0, 0, 0};
  const double z1[] = {3, 3, 3, 3};
  int counter = 0;
  ASSERT_TRUE(set.build_volume({xyz_matrices(2, 2, x0, y0, z0), xyz_matrices(2, 2, x0, y0, z1)}, &counter));
  EXPECT_EQ(counter, 1);
  auto* m = dynamic_cast<VolumeModel*>(set.find(0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->layer_count(), 2);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->columns(), 2);
  ASSERT_EQ(m->layer_vertices().size(), 8u);
  EXPECT_EQ(m->layer_vertices()[7], (Vec3{1, 3, 1}));
  EXPECT_EQ(m->vertex(1, 1), (Vec3{1, 0, 1})) << "the grid shown is the first layer";
  EXPECT_DOUBLE_EQ(m->maxVectorLength, 1.0);
  // The range of every layer, padded on drawing x and z.
  EXPECT_FLOAT_EQ(m->dataRange.min.x, -1.4f);
  EXPECT_FLOAT_EQ(m->dataRange.max.x, 2.4f);
  EXPECT_FLOAT_EQ(m->dataRange.max.y, 3.0f);
  EXPECT_FLOAT_EQ(m->dataRange.max.z, 2.4f);
}

TEST(ModelBuilders, VolumeFailuresKeepThePlaceholder) {
  const double a[] = {1, 2, 3, 4}, b[] = {1, 2, 3, 4, 5, 6};
  const double bad[] = {1, std::nan(""), 3, 4};
  XyzMatrices missing = xyz_matrices(2, 2, a, a, a);
  missing.z.isArray = false;  // a volume of two rows: no z matrices
  struct Case {
    const char* name;
    std::vector<XyzMatrices> layers;
    const char* failure;
  } cases[] = {
      {"no layers", {}, kFailedToCreateSurface},
      {"a layer without z", {missing}, kMustBeArray},
      {"mixed real and complex", {xyz_matrices(2, 2, a, a, a, a, a, a), xyz_matrices(2, 2, a, a, a, a, nullptr, a)},
       kCannotMixRealAndComplex},
      {"a later layer of another size", {xyz_matrices(2, 2, a, a, a), xyz_matrices(2, 3, b, b, b)}, kArraySizeMismatch},
      {"a value that is no number", {xyz_matrices(2, 2, a, a, a), xyz_matrices(2, 2, a, bad, a)},
       kFailedToCreateSurface},
  };
  for (const Case& c : cases) {
    ModelSet set;
    set.model(0).LineWidth = 3;
    int counter = 0;
    EXPECT_FALSE(set.build_volume(c.layers, &counter)) << c.name;
    EXPECT_EQ(counter, 1) << c.name;
    ASSERT_EQ(set.errors().size(), 1u) << c.name;
    EXPECT_EQ(set.errors()[0].message, c.failure) << c.name;
    EXPECT_FALSE(set.find(0)->has_data()) << c.name;
    EXPECT_EQ(set.find(0)->LineWidth, 3) << c.name;
  }
}

}  // namespace
}  // namespace plot3d
