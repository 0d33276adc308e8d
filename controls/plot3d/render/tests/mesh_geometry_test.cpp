// Normals and strip geometry of grid models (no OpenGL needed).
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/mesh_drawing.h"
#include "surface_fixture.h"

namespace plot3d {
namespace {

float length_of(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(MeshNormals, PlaneNormalsPointUpAndDegenerateCellsGiveTheDefault) {
  auto plane = testing_surface::xyz_grid(4, 4, 0, 1, [](double x, double y) { return 0.5 * x + 0.25 * y; });
  DrawEnvironment env;
  MeshDrawer d(*plane, env);
  // z = 0.5 x + 0.25 y: normal (-dz/dy, 1, -dz/dx) in drawing axes, normalised.
  const float n = std::sqrt(1 + 0.25f + 0.0625f);
  for (auto [i, j] : {std::pair{0, 0}, {1, 2}, {3, 3}, {3, 0}}) {
    const Vec3 v = d.vertex_normal(i, j);
    EXPECT_NEAR(v.x, -0.25f / n, 1e-5) << i << "," << j;
    EXPECT_NEAR(v.y, 1 / n, 1e-5) << i << "," << j;
    EXPECT_NEAR(v.z, -0.5f / n, 1e-5) << i << "," << j;
  }
  EXPECT_EQ(d.triangle_normal({1, 1, 1}, {1, 1, 1}, {2, 0, 0}), (Vec3{0, 0, 0}));
  auto flat = testing_surface::xyz_grid(3, 3, 0, 0, [](double, double) { return 1.0; });
  EXPECT_EQ(MeshDrawer(*flat, env).vertex_normal(1, 1), (Vec3{0, 0, 1})) << "all corners equal";
}

// A tube closed round its columns: the seam's normals at j = 0 and j = N - 1 are equal.
TEST(MeshNormals, ClosedTubeSeamNormalsAgree) {
  const int rows = 5, cols = 13;
  MeshModel tube;
  std::vector<Vec3> v;
  for (int j = 0; j < cols; ++j) {
    const double a = 2 * M_PI * j / (cols - 1);
    for (int i = 0; i < rows; ++i) v.push_back({float(std::cos(a)), float(std::sin(a)), float(i)});
  }
  ASSERT_TRUE(tube.set_grid(v, rows, cols));
  DrawEnvironment env;
  MeshDrawer d(tube, env);
  for (int i = 0; i < rows; ++i) {
    const Vec3 a = d.vertex_normal(i, 0), b = d.vertex_normal(i, cols - 1);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
    EXPECT_NEAR(length_of(a), 1, 1e-5);
    EXPECT_NEAR(std::fabs(a.x), 1, 0.05) << "radial at angle 0";
  }
}

// A cone whose first row is one point: strip pairs at the tip are moved apart by 0.1 % of the
// neighbouring edge.
TEST(MeshStrips, CoincidentPairsAtAPoleAreSeparated) {
  const int rows = 3, cols = 5;
  MeshModel cone;
  std::vector<Vec3> v;
  for (int j = 0; j < cols; ++j) {
    const double a = 2 * M_PI * j / (cols - 1);
    for (int i = 0; i < rows; ++i) v.push_back({float(i * std::cos(a)), float(i), float(i * std::sin(a))});
  }
  ASSERT_TRUE(cone.set_grid(v, rows, cols));
  DrawEnvironment env;
  MeshDrawer d(cone, env);
  Vec3 a, b;
  d.separate_pair(0, 2, a, b);
  EXPECT_NE(a, cone.vertex(0, 2)) << "the tip moved off the previous tip";
  EXPECT_LT(length_of({a.x - cone.vertex(0, 2).x, a.y - cone.vertex(0, 2).y, a.z - cone.vertex(0, 2).z}), 0.01f);
  EXPECT_EQ(b, cone.vertex(1, 2));
  d.separate_pair(1, 2, a, b);
  EXPECT_EQ(a, cone.vertex(1, 2)) << "apart from the pole nothing moves";
  EXPECT_EQ(b, cone.vertex(2, 2));
}

}  // namespace
}  // namespace plot3d
