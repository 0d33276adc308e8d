// Gridding of scattered points against scipy's linear griddata (fixture made by
// data/griddata_fixture.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "plot3d/scattered_grid.h"

namespace plot3d {
namespace {

struct FixtureSet {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<double, 3>> queries;  // x, y, scipy's value (NaN outside the hull)
};

std::vector<FixtureSet> read_fixture() {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/griddata_linear.txt");
  std::vector<FixtureSet> sets;
  std::string word;
  size_t n = 0;
  while (in >> word >> n) {
    if (word == "points") sets.emplace_back();
    auto& rows = word == "points" ? sets.back().points : sets.back().queries;
    for (size_t k = 0; k < n; ++k) {
      std::string a, b, c;
      in >> a >> b >> c;
      rows.push_back({std::stod(a), std::stod(b), std::stod(c)});
    }
  }
  return sets;
}

TEST(ScatteredGrid, AgreesWithLinearGriddataInsideTheHull) {
  const auto sets = read_fixture();
  ASSERT_EQ(sets.size(), 2u);
  for (const auto& set : sets) {
    ScatteredInterpolator f;
    ASSERT_TRUE(f.build(set.points));
    // A triangulation of n points with h of them on the hull has 2n - 2 - h triangles.
    EXPECT_GE(f.triangle_count(), set.points.size() / 2);
    int inside = 0;
    for (const auto& q : set.queries) {
      const auto v = f.inside(q[0], q[1]);
      if (std::isnan(q[2])) {
        EXPECT_FALSE(v) << q[0] << ", " << q[1];
        continue;
      }
      ++inside;
      ASSERT_TRUE(v) << q[0] << ", " << q[1];
      EXPECT_NEAR(*v, q[2], 1e-9) << q[0] << ", " << q[1];
    }
    EXPECT_GT(inside, 20);
  }
}

TEST(ScatteredGrid, OutsideTheHullTakesTheNearestBorderValue) {
  ScatteredInterpolator f;
  ASSERT_TRUE(f.build({{0, 0, 0}, {1, 0, 2}, {0, 1, 4}, {1, 1, 6}}));
  EXPECT_DOUBLE_EQ(f.at(0.5, -3), 1.0);
  EXPECT_DOUBLE_EQ(f.at(2, 2), 6.0);
  EXPECT_FALSE(f.build({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}})) << "points on one line";
  EXPECT_FALSE(f.build({{0, 0, 0}, {0, 0, 1}, {1, 1, 2}})) << "two distinct points";
}

TEST(ScatteredGrid, ThirtyPointsBecomeATwentyByTwentySurface) {
  const auto set = read_fixture().at(0);
  MeshModel m;
  std::vector<Vec3> v;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const auto& p : set.points) {
    v.push_back({float(p[1]), float(p[2]), float(p[0])});
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v.back()[a]);
      hi[a] = std::max(hi[a], v.back()[a]);
    }
  }
  m.dataRange = Extent::make(lo, hi);
  ASSERT_TRUE(m.set_grid(v, int(v.size()), 1));
  m.InterpolatedRows = m.InterpolatedColumns = 20;
  ASSERT_TRUE(fit_scattered_points(m));
  EXPECT_EQ(m.rows(), 20);
  EXPECT_EQ(m.columns(), 20);
  EXPECT_FLOAT_EQ(m.vertex(0, 0).x, lo.x);
  EXPECT_NEAR(m.vertex(19, 19).x, hi.x, 1e-5);
  EXPECT_NEAR(m.vertex(19, 19).z, hi.z, 1e-5);
  // Grid nodes inside the hull carry the interpolated heights.
  ScatteredInterpolator f;
  ASSERT_TRUE(f.build([&] {
    std::vector<std::array<double, 3>> p;
    for (const auto& q : v) p.push_back({q.x, q.z, q.y});
    return p;
  }()));
  for (int i : {5, 10, 14})
    for (int j : {5, 10, 14}) {
      const Vec3 g = m.vertex(i, j);
      if (auto h = f.inside(g.x, g.z)) EXPECT_NEAR(g.y, *h, 1e-5);
    }
  // A new size grids again from the restored points.
  m.InterpolatedRows = 8;
  ASSERT_TRUE(fit_scattered_points(m));
  EXPECT_EQ(m.rows(), 8);
  m.restore_stored_grid();
  EXPECT_EQ(m.rows(), 30);
  EXPECT_EQ(m.columns(), 1);
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

TEST(ScatteredGrid, GridsBeyondFourMillionNodesAreRefused) {
  MeshModel m;
  ASSERT_TRUE(m.set_grid({{0, 0, 0}, {1, 1, 0}, {0, 2, 1}, {1, 3, 1}}, 4, 1));
  m.dataRange = Extent::make({0, 0, 0}, {1, 3, 1});
  m.InterpolatedRows = m.InterpolatedColumns = 32767;
  EXPECT_FALSE(fit_scattered_points(m));
  EXPECT_FALSE(m.has_interpolated_grid());
  m.InterpolatedRows = m.InterpolatedColumns = 5;
  EXPECT_TRUE(fit_scattered_points(m));
}

}  // namespace
}  // namespace plot3d
