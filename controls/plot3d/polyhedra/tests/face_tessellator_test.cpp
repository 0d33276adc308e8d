// Face polygons tessellated by GLU: the triangles cover the polygon once, turn as it does, show
// only its own edges, and crossing edges meet at a new point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "face_edges.h"
#include "face_tessellator.h"
#include "polyhedra/point_math.h"

namespace polyhedra {
namespace {

struct TessellationCase {
  const char* name;
  std::vector<Point> corners;
  double area;            // covered area (odd winding)
  size_t visible_edges;   // distinct visible edges
};

class FaceTessellation : public ::testing::TestWithParam<TessellationCase> {};

TEST_P(FaceTessellation, CoversThePolygonWithItsOwnEdges) {
  const TessellationCase& c = GetParam();
  PolyhedronFaces out;
  out.points = c.corners;
  out.face_count = 1;
  std::vector<int> ids;
  for (size_t k = 0; k < c.corners.size(); ++k) ids.push_back(static_cast<int>(k));
  FaceTessellator tess;
  ASSERT_TRUE(tess.tessellate(out, 0, ids));
  // No more than corners - 2 triangles, none of them flat (checked below).
  ASSERT_FALSE(out.triangles.empty());
  EXPECT_LE(out.triangles.size(), c.corners.size() - 2);
  EXPECT_EQ(out.points.size(), c.corners.size());
  double area = 0;
  for (const FaceTriangle& t : out.triangles) {
    const Point &a = out.points[static_cast<size_t>(t.corners[0])], &b = out.points[static_cast<size_t>(t.corners[1])],
                &d = out.points[static_cast<size_t>(t.corners[2])];
    const Point twice = cross(difference(b, a), difference(d, a));
    EXPECT_GT(twice[2], 0) << "every polygon turns counter-clockwise about +z";
    EXPECT_EQ(t.normal, (std::array<float, 3>{0, 0, 1}));
    area += length(twice) / 2;
  }
  EXPECT_NEAR(area, c.area, 1e-12);
  const EdgeCount edges = visible_edges(out);
  EXPECT_EQ(edges.size(), c.visible_edges);
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, FaceTessellation,
    ::testing::Values(
        // A dart: the reflex corner first, where the first, second and last corners turn the other way.
        TessellationCase{"dart", {{0.5, 0.4, 0}, {0, 1, 0}, {0.5, 0, 0}, {1, 1, 0}}, 0.2, 4},
        // An L of six corners, three of them on the line x + y = 2.
        TessellationCase{"ell", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 3, 6},
        // A corner given twice is merged, not doubled.
        TessellationCase{"repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1, 4}),
    [](const ::testing::TestParamInfo<TessellationCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(FaceTessellator, SelfCrossingPolygonGetsItsCrossingPoint) {
  // A bow tie: its two diagonals cross at (0.5, 0.5), a new point; both lobes are filled.
  PolyhedronFaces out;
  out.points = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
  out.face_count = 1;
  FaceTessellator tess;
  ASSERT_TRUE(tess.tessellate(out, 0, {0, 1, 2, 3}));
  ASSERT_EQ(out.points.size(), 5u);
  EXPECT_NEAR(out.points[4][0], 0.5, 1e-12);
  EXPECT_NEAR(out.points[4][1], 0.5, 1e-12);
  ASSERT_EQ(out.triangles.size(), 2u);
  double area = 0;
  for (const FaceTriangle& t : out.triangles) {
    const Point &a = out.points[static_cast<size_t>(t.corners[0])], &b = out.points[static_cast<size_t>(t.corners[1])],
                &d = out.points[static_cast<size_t>(t.corners[2])];
    area += length(cross(difference(b, a), difference(d, a))) / 2;
  }
  EXPECT_NEAR(area, 0.5, 1e-12);
  // The four half-diagonals and the two sides, each once.
  EXPECT_EQ(visible_edges(out).size(), 6u);
}

TEST(FaceTessellator, NonFiniteCornersAreRefused) {
  PolyhedronFaces out;
  out.points = {{0, 0, 0}, {1, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1, 0}};
  out.face_count = 1;
  FaceTessellator tess;
  EXPECT_FALSE(tess.tessellate(out, 0, {0, 1, 2}));
  EXPECT_TRUE(out.triangles.empty());
  // The tessellator is used again after a refusal.
  out.points[2] = {0, 1, 0};
  EXPECT_TRUE(tess.tessellate(out, 0, {0, 1, 2}));
  EXPECT_EQ(out.triangles.size(), 1u);
}

}  // namespace
}  // namespace polyhedra
