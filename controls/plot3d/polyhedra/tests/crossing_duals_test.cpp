// Duals drawn through crossing points: polyhedra with a removed face type, hemi-polyhedra and
// the last catalogue row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../src/crossing_duals.h"
#include "polyhedra/point_math.h"
#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {
namespace {

double distance_to_line(const Point& x, const Point& p, const Point& d) {
  return length(cross(difference(x, p), d)) / length(d);
}

TEST(CrossingDuals, LineCrossing) {
  // y = 1 along x meets x = 2 along y at (2, 1, 0); skew lines give the foot on the first.
  const Point x = line_crossing({0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(x[1], 1, 1e-12);
  const Point skew = line_crossing({0, 0, 0}, {1, 0, 0}, {3, 5, 1}, {0, 0, 1});
  EXPECT_NEAR(skew[0], 3, 1e-12);
  EXPECT_NEAR(skew[1], 0, 1e-12);
  const Point parallel = line_crossing({1, 2, 3}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(parallel, (Point{1, 2, 3}));
}

// Per kind of dual: extra points and triangles a dual face adds.
struct Shape {
  int points, triangles;
};

TEST(CrossingDuals, EveryRowWithACrossingDualIsDrawn) {
  int removed = 0, hemi = 0, last = 0;
  for (int row = 1; row <= 80; ++row) {
    PolyhedronError err;
    const auto u = solve_uniform_polyhedron("#" + std::to_string(row), SolveOptions{}, err);
    ASSERT_NE(u, nullptr) << row;
    if (!has_crossing_dual(*u)) continue;
    SCOPED_TRACE(row);
    PolyhedronFaces faces;
    ASSERT_TRUE(solve_polyhedron_request("+*#" + std::to_string(row), faces, err)) << err.message;
    Shape shape{1, 2};
    if (row == 80) {
      shape = {12, 8};
      ++last;
    } else if (u->even != -1) {
      ++removed;
    } else {
      shape = {6, 4};
      ++hemi;
    }
    EXPECT_EQ(faces.face_count, u->vertex_count);
    EXPECT_EQ(faces.points.size(), u->face_poles.size() + static_cast<size_t>(shape.points * u->vertex_count));
    EXPECT_EQ(faces.triangles.size(), static_cast<size_t>(shape.triangles * u->vertex_count));
    EXPECT_EQ(faces.face_colours.size(), static_cast<size_t>(u->vertex_count));
    EXPECT_EQ(faces.face_colours[0], side_count_colour(u->valency));
    int degenerate = 0;
    for (const FaceTriangle& t : faces.triangles) {
      for (const int c : t.corners) ASSERT_LT(static_cast<size_t>(c), faces.points.size());
      for (const Point& p : {faces.points[static_cast<size_t>(t.corners[0])]})
        for (double v : p) ASSERT_TRUE(std::isfinite(v));
      degenerate += t.normal == std::array<float, 3>{0, 0, 0};
    }
    EXPECT_EQ(degenerate, 0);
  }
  EXPECT_GT(removed, 0);
  EXPECT_GT(hemi, 0);
  EXPECT_EQ(last, 1);
}

TEST(CrossingDuals, HemiDualSpikesMeetAtTheCrossingsOfTheFacePlanes) {
  // The octahemioctacron: the dual of row 8, "3/2 3|3".
  PolyhedronError err;
  const auto u = solve_uniform_polyhedron("#8", SolveOptions{}, err);
  ASSERT_NE(u, nullptr);
  ASSERT_TRUE(u->hemi);
  PolyhedronFaces faces;
  ASSERT_TRUE(polyhedron_faces(*u, true, false, faces, err));
  const size_t poles = u->face_poles.size();
  for (int i = 0; i < u->vertex_count; ++i) {
    const auto pole = [&](int k) { return u->face_poles[static_cast<size_t>(u->incidence[static_cast<size_t>(k % 4)][static_cast<size_t>(i)])]; };
    const int a = u->face_type[static_cast<size_t>(u->incidence[0][static_cast<size_t>(i)])] == 0 ? 1 : 0;
    const Point &x1 = faces.points[poles + 6 * static_cast<size_t>(i) + 2], &x2 = faces.points[poles + 6 * static_cast<size_t>(i) + 5];
    // X1 lies on the line through A along B and on the one through C along D.
    EXPECT_LT(distance_to_line(x1, pole(a), pole(a + 1)), 1e-9);
    EXPECT_LT(distance_to_line(x1, pole(a + 2), pole(a + 3)), 1e-9);
    EXPECT_LT(distance_to_line(x2, pole(a), pole(a + 3)), 1e-9);
    EXPECT_LT(distance_to_line(x2, pole(a + 2), pole(a + 1)), 1e-9);
    // The spike's first point lies 1.5 times as far from A as the crossing.
    const Point& tip = faces.points[poles + 6 * static_cast<size_t>(i)];
    EXPECT_NEAR(length(difference(tip, pole(a))), 1.5 * length(difference(x1, pole(a))), 1e-9);
  }
  // Spike triangles hide their first edge; the quadrilaterals hide their diagonal.
  EXPECT_EQ(faces.triangles[0].edges, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(faces.triangles[2].edges, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(faces.triangles[3].edges, (std::array<bool, 3>{false, true, true}));
}

TEST(CrossingDuals, RemovedFaceDualSplitsEachFaceAtItsCentre) {
  for (int row = 1; row <= 80; ++row) {
    PolyhedronError err;
    const auto u = solve_uniform_polyhedron("#" + std::to_string(row), SolveOptions{}, err);
    ASSERT_NE(u, nullptr);
    if (u->even == -1) continue;
    SCOPED_TRACE(row);
    PolyhedronFaces faces;
    ASSERT_TRUE(polyhedron_faces(*u, true, false, faces, err));
    const size_t poles = u->face_poles.size();
    for (int i = 0; i < u->vertex_count; ++i) {
      const auto pole = [&](int k) { return u->face_poles[static_cast<size_t>(u->incidence[static_cast<size_t>(k)][static_cast<size_t>(i)])]; };
      const Point& x = faces.points[poles + static_cast<size_t>(i)];
      const double ac = length(difference(pole(0), pole(2))), bd = length(difference(pole(1), pole(3)));
      // X is the weighted mean of the two diagonals' midpoints.
      const Point mid = scale(1 / (2 * (ac + bd)), sum(scale(bd, sum(pole(0), pole(2))), scale(ac, sum(pole(1), pole(3)))));
      EXPECT_LT(length(difference(x, mid)), 1e-12);
      // Each triangle has X as its third corner and two neighbouring poles before it.
      for (int t = 0; t < 2; ++t) EXPECT_EQ(faces.triangles[2 * static_cast<size_t>(i) + static_cast<size_t>(t)].corners[2], static_cast<int>(poles) + i);
    }
  }
}

}  // namespace
}  // namespace polyhedra
