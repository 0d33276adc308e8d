// Dual faces made of the face poles around each vertex of the solid: tessellated faces cover
// exactly their polygon and turn as it does, star-like faces are fanned about their centre, the
// surface closes up, and every catalogue row's dual is built from sound triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../src/crossing_duals.h"
#include "../src/dual_faces.h"
#include "face_edges.h"
#include "polyhedra/point_math.h"
#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {
namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// Twice the vector area of the polygon (Newell's normal).
Point vector_area(const std::vector<Point>& polygon) {
  Point n{0, 0, 0};
  for (size_t k = 0; k < polygon.size(); ++k) n = sum(n, cross(polygon[k], polygon[(k + 1) % polygon.size()]));
  return n;
}

// Twice the triangle's vector area.
Point triangle_vector(const PolyhedronFaces& faces, const FaceTriangle& t) {
  const Point &a = faces.points[at(t.corners[0])], &b = faces.points[at(t.corners[1])], &c = faces.points[at(t.corners[2])];
  return cross(difference(b, a), difference(c, a));
}

// Every point finite, every triangle inside the points, of non-zero area, its normal a unit
// vector; every face drawn.
void expect_sound_triangles(const PolyhedronFaces& faces) {
  for (const Point& p : faces.points)
    for (const double x : p) ASSERT_TRUE(std::isfinite(x));
  std::vector<int> per_face(at(faces.face_count), 0);
  for (const FaceTriangle& t : faces.triangles) {
    for (const int c : t.corners) ASSERT_LT(at(c), faces.points.size());
    ASSERT_LT(at(t.face), per_face.size());
    ++per_face[at(t.face)];
    EXPECT_GT(length(triangle_vector(faces, t)), 1e-10) << "face " << t.face;
    const Point n{t.normal[0], t.normal[1], t.normal[2]};
    EXPECT_NEAR(length(n), 1.0, 1e-6) << "face " << t.face;
  }
  for (size_t f = 0; f < per_face.size(); ++f) EXPECT_GT(per_face[f], 0) << "face " << f << " is not drawn";
}

TEST(DualFaces, EveryCatalogueDualIsBuiltFromSoundTriangles) {
  std::set<int> fanned_rows;
  for (int row = 1; row <= 80; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    PolyhedronError err;
    const auto u = solve_uniform_polyhedron("#" + std::to_string(row), SolveOptions{}, err);
    ASSERT_NE(u, nullptr);
    PolyhedronFaces faces;
    ASSERT_TRUE(polyhedron_faces(*u, true, false, faces, err)) << err.message << " line " << err.line;
    EXPECT_EQ(faces.face_count, u->vertex_count);
    expect_sound_triangles(faces);
    if (has_crossing_dual(*u)) continue;

    const bool fanned = dual_faces_fanned(*u);
    if (fanned) fanned_rows.insert(row);
    const int m = u->valency;
    EXPECT_EQ(faces.points.size(), u->face_poles.size() + (fanned ? at(u->vertex_count) : 0));
    EXPECT_EQ(faces.triangles.size(), at(u->vertex_count * (fanned ? m : m - 2)));
    // A closed surface: each edge of the dual lies between two faces, one per edge of the solid.
    const auto edges = visible_edges(faces);
    EXPECT_EQ(static_cast<int>(edges.size()), u->edge_count);
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;

    std::vector<double> area(at(u->vertex_count), 0);
    for (const FaceTriangle& t : faces.triangles) {
      const Point& v = u->vertices[at(t.face)];
      // The face plane is perpendicular to its vertex, at the smallest inradius.
      for (const int c : t.corners) EXPECT_NEAR(dot(faces.points[at(c)], v), u->min_inradius, 1e-9);
      const Point n{t.normal[0], t.normal[1], t.normal[2]};
      EXPECT_NEAR(std::fabs(dot(n, v)), 1.0, 1e-5);
      if (fanned) continue;
      std::vector<Point> polygon;
      for (int k = 0; k < m; ++k) polygon.push_back(u->face_poles[at(u->incidence[at(k)][at(t.face)])]);
      const Point turn = vector_area(polygon);
      EXPECT_GT(dot(triangle_vector(faces, t), turn), 0) << "face " << t.face << " turns the other way";
      area[at(t.face)] += length(triangle_vector(faces, t)) / 2;
    }
    if (fanned) continue;
    // The triangles cover the polygon once: their areas add up to its area.
    for (int i = 0; i < u->vertex_count; ++i) {
      std::vector<Point> polygon;
      for (int k = 0; k < m; ++k) polygon.push_back(u->face_poles[at(u->incidence[at(k)][at(i)])]);
      EXPECT_NEAR(area[at(i)], length(vector_area(polygon)) / 2, 1e-9) << "face " << i;
    }
  }
  // Fanned: the duals whose faces cross themselves (star vertex figures, or density 31 and up).
  EXPECT_EQ(fanned_rows, (std::set<int>{40, 52, 58, 77, 79}));
}

struct KnownDual {
  const char* request;
  int faces, triangles, points;
};

TEST(DualFaces, KnownDualsHaveTheirFacesAndTriangles) {
  const KnownDual table[] = {
      {"*#6", 4, 4, 4},                             // tetrahedron
      {"cube", 6, 12, 8},                           // six squares, two triangles each
      {"*#11", 8, 8, 6},                            // octahedron
      {"*#27", 12, 36, 20},                         // dodecahedron: pentagons in three triangles
      {"*#28", 20, 20, 12},                         // icosahedron
      {"rhombic dodecahedron", 12, 24, 14},         // of the cuboctahedron
      {"rhombic triacontahedron", 30, 60, 32},      // of the icosidodecahedron
      {"disdyakisdodecahedron", 48, 48, 26},        // of the truncated cuboctahedron
      {"pentagonal hexecontahedron", 60, 180, 92},  // of the snub dodecahedron
      {"great dodecahedron", 12, 36, 12},           // of the small stellated dodecahedron
      {"*#57", 20, 20, 12},                         // great icosahedron
      {"*#40", 12, 60, 24},                         // small stellated dodecahedron: pentagrams fanned
      {"*#58", 12, 60, 32},                         // great stellated dodecahedron: pentagrams fanned
  };
  for (const KnownDual& k : table) {
    SCOPED_TRACE(k.request);
    PolyhedronError err;
    PolyhedronFaces faces;
    ASSERT_TRUE(solve_polyhedron_request(k.request, faces, err)) << err.message;
    EXPECT_EQ(faces.face_count, k.faces);
    EXPECT_EQ(faces.triangles.size(), at(k.triangles));
    EXPECT_EQ(faces.points.size(), at(k.points));
  }
}

TEST(DualFaces, FannedPentagramsShowOnlyTheirOwnEdges) {
  // The small stellated dodecahedron as the dual of the great dodecahedron: five triangles per
  // pentagram about its centre, only the pentagram's edges visible.
  PolyhedronError err;
  PolyhedronFaces faces;
  ASSERT_TRUE(solve_polyhedron_request("+*#40", faces, err));
  ASSERT_EQ(faces.face_colours.size(), 12u);
  EXPECT_EQ(faces.face_colours[0], side_count_colour(5));
  for (const FaceTriangle& t : faces.triangles) {
    EXPECT_EQ(t.edges, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(at(t.corners[2]), 12 + at(t.face));  // the face's centre follows the 12 poles
  }
}

TEST(DualFaces, CrossingEdgesOfATessellatedFaceMeetAtNewPoints) {
  // "3|5 3/2" is the great ditrigonal icosidodecahedron written with whole multiplicities, so
  // its dual's self-crossing hexagons are tessellated rather than fanned: the crossings become
  // new points in the face planes and no face is lost.
  PolyhedronError err;
  const auto u = solve_uniform_polyhedron("3|5 3/2", SolveOptions{}, err);
  ASSERT_NE(u, nullptr);
  ASSERT_FALSE(dual_faces_fanned(*u));
  ASSERT_FALSE(has_crossing_dual(*u));
  PolyhedronFaces faces;
  ASSERT_TRUE(polyhedron_faces(*u, true, false, faces, err)) << err.line;
  EXPECT_EQ(faces.face_count, u->vertex_count);
  expect_sound_triangles(faces);
  EXPECT_GT(faces.points.size(), u->face_poles.size());
  for (const FaceTriangle& t : faces.triangles)
    for (const int c : t.corners)
      EXPECT_NEAR(dot(faces.points[at(c)], u->vertices[at(t.face)]), u->min_inradius, 1e-6);  // GLU interpolates crossings
}

}  // namespace
}  // namespace polyhedra
