// Faces of uniform polyhedra as triangles: every edge of the solid is drawn exactly twice (once
// per face beside it), inner edges of split faces are hidden, triangles lie in their faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "face_edges.h"
#include "polyhedra/point_math.h"
#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {
namespace {

class RowFaces : public ::testing::TestWithParam<int> {};

TEST_P(RowFaces, EveryEdgeBoundsTwoFacesAndTrianglesLieInTheirFaces) {
  const std::string row = "#" + std::to_string(GetParam());
  PolyhedronError err;
  SolveOptions options;
  options.edge_lists = true;
  const auto u = solve_uniform_polyhedron(row, options, err);
  ASSERT_NE(u, nullptr);
  PolyhedronFaces faces;
  ASSERT_TRUE(polyhedron_faces(*u, false, false, faces, err)) << err.message << " line " << err.line;
  EXPECT_EQ(faces.face_count, u->face_count);
  EdgeCount expected;
  for (const auto& e : u->edges) expected[{std::min(e[0], e[1]), std::max(e[0], e[1])}] = 2;
  EXPECT_EQ(visible_edges(faces), expected);
  for (const FaceTriangle& t : faces.triangles) {
    const Point& pole = u->face_poles[static_cast<size_t>(t.face)];
    const Point n{t.normal[0], t.normal[1], t.normal[2]};
    EXPECT_NEAR(std::fabs(dot(n, pole)) / length(pole), 1.0, 1e-5) << "face " << t.face;
    for (int c : t.corners) {
      const double d = dot(faces.points[static_cast<size_t>(c)], pole);
      EXPECT_TRUE(std::fabs(d - u->min_inradius) < 1e-9 || std::fabs(d) < 1e-9) << "face " << t.face;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRows, RowFaces, ::testing::Range(1, 81));

TEST(PolyhedronRequest, CubeIsTheDualOfTheOctahedronRow) {
  PolyhedronError err;
  PolyhedronFaces faces;
  ASSERT_TRUE(solve_polyhedron_request("+cube", faces, err));
  EXPECT_EQ(faces.face_count, 6);
  ASSERT_EQ(faces.face_colours.size(), 6u);
  for (const Rgba& c : faces.face_colours) EXPECT_EQ(c, (Rgba{0, 255, 0, 255}));
  // Six squares split along a diagonal: 12 triangles whose outer edges form the 12 edges twice.
  EXPECT_EQ(faces.triangles.size(), 12u);
  EXPECT_EQ(faces.points.size(), 8u);
  const EdgeCount edges = visible_edges(faces);
  EXPECT_EQ(edges.size(), 12u);
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
  // "*" with the name of row 10's dual draws row 10 itself: the octahedron's eight triangles.
  ASSERT_TRUE(solve_polyhedron_request("*cube", faces, err));
  EXPECT_EQ(faces.face_count, 8);
  EXPECT_EQ(faces.triangles.size(), 8u);
  EXPECT_TRUE(faces.face_colours.empty());
}

TEST(PolyhedronRequest, PentagramFacesAreFannedAboutTheirCentres) {
  PolyhedronError err;
  PolyhedronFaces faces;
  ASSERT_TRUE(solve_polyhedron_request("+small stellated dodecahedron", faces, err));
  EXPECT_EQ(faces.face_count, 12);
  EXPECT_EQ(faces.triangles.size(), 60u);
  EXPECT_EQ(faces.points.size(), 24u);  // 12 corners and 12 centres
  // A pentagram counts five sides.
  EXPECT_EQ(faces.face_colours[0], (Rgba{0, 0, 255, 255}));
  for (const FaceTriangle& t : faces.triangles) EXPECT_EQ(t.edges, (std::array<bool, 3>{true, false, false}));
}

TEST(PolyhedronRequest, ColoursBySides) {
  PolyhedronError err;
  PolyhedronFaces faces;
  ASSERT_TRUE(solve_polyhedron_request("+truncated icosahedron", faces, err));
  std::map<Rgba, int> colours;
  for (const Rgba& c : faces.face_colours) ++colours[c];
  EXPECT_EQ(colours[(Rgba{1, 255, 0, 255})], 20);  // hexagons
  EXPECT_EQ(colours[(Rgba{0, 0, 255, 255})], 12);  // pentagons
  const std::pair<int, Rgba> table[] = {{3, {255, 0, 0, 255}},  {4, {0, 255, 0, 255}},   {8, {255, 0, 255, 255}},
                                        {10, {0, 255, 255, 255}}, {7, {255, 192, 203, 255}}};
  for (const auto& [sides, colour] : table) EXPECT_EQ(side_count_colour(sides), colour) << sides;
}

TEST(PolyhedronRequest, Failures) {
  PolyhedronFaces faces;
  PolyhedronError err;
  EXPECT_FALSE(solve_polyhedron_request(" cube", faces, err));
  EXPECT_EQ(err.message, 0);
  EXPECT_FALSE(solve_polyhedron_request("no such solid", faces, err));
  EXPECT_FALSE(solve_polyhedron_request("3||2 3", faces, err));
  EXPECT_EQ(err.message, kSecondBar);
  EXPECT_FALSE(solve_polyhedron_request("+#81", faces, err));
  EXPECT_EQ(err.message, kRowAbove80);
}

TEST(PolyhedronRequest, ConvexDualsCloseUp) {
  // The dual of a convex solid: one face per vertex, each with the valency's corners.
  for (const char* request : {"*#34", "*#17", "*#16"}) {
    SCOPED_TRACE(request);
    PolyhedronError err;
    PolyhedronFaces faces;
    ASSERT_TRUE(solve_polyhedron_request(request, faces, err));
    const auto u = solve_uniform_polyhedron(request + 1, SolveOptions{}, err);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(faces.face_count, u->vertex_count);
    EXPECT_EQ(faces.triangles.size(), static_cast<size_t>(u->vertex_count * (u->valency - 2)));
    const EdgeCount edges = visible_edges(faces);
    EXPECT_EQ(static_cast<int>(edges.size()), u->edge_count);
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
  }
}

}  // namespace
}  // namespace polyhedra
