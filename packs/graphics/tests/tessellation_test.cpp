// Polygon and PolyPolygon: the triangles GLU emits cover exactly the polygon's area under
// each winding rule, every triangle lies inside, and the block's arrays, normals, colours
// and errors.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/fp_guard.h"
#include "shape_fixture.h"
#include "testsupport/gc_stress.h"

namespace graphics_test {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Counter-clockwise axis-aligned square.
Points square(double x0, double y0, double side) {
  return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}
Points reversed(Points p) { return Points(p.rbegin(), p.rend()); }

// The winding number of (x, y) about the contours.
int winding_number(const std::vector<Points>& contours, double x, double y) {
  int w = 0;
  for (const Points& c : contours)
    for (size_t i = 0; i < c.size(); ++i) {
      auto [x0, y0] = c[i];
      auto [x1, y1] = c[(i + 1) % c.size()];
      const double side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0);
      if (y0 <= y && y1 > y && side > 0) ++w;
      if (y0 > y && y1 <= y && side < 0) --w;
    }
  return w;
}

bool inside(int rule, int w) {
  switch (rule) {
    case 100130: return w % 2 != 0;
    case 100131: return w != 0;
    case 100132: return w > 0;
    case 100133: return w < 0;
    default: return std::abs(w) >= 2;
  }
}

class Tessellation : public ShapeTest {
 protected:
  Anyval* polygon_of(const std::vector<Points>& contours) {
    if (contours.size() == 1) return contour(contours[0]);
    ts::gc_vector<Anyval*> cs;
    for (const Points& c : contours) cs.push_back(contour(c));
    return nested(cs);
  }
  // The triangles cover `area` and each lies where the rule fills.
  void expect_covers(const std::vector<Points>& contours, int rule, double area) {
    Anyval* list = var(&Polygon_entry, {polygon_of(contours), number(rule)});
    const Block b = read_block(list);
    ASSERT_EQ(b.indices.size() % 3, 0u);
    double sum = 0;
    for (size_t t = 0; t < b.indices.size(); t += 3) {
      double x[3], y[3];
      for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<size_t>(b.indices[t + k]);
        x[k] = b.positions.at(3 * i + 2);  // worksheet x is OpenGL's z
        y[k] = b.positions.at(3 * i);
      }
      const double a = 0.5 * std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
      sum += a;
      if (a < 1e-12) continue;  // a sliver has no inside
      const double cx = (x[0] + x[1] + x[2]) / 3, cy = (y[0] + y[1] + y[2]) / 3;
      EXPECT_TRUE(inside(rule, winding_number(contours, cx, cy))) << "triangle " << t / 3 << " at " << cx << ", " << cy;
    }
    EXPECT_NEAR(sum, area, 1e-9 * (1 + area));
    EXPECT_EQ(replay(list).front().rfind("rejected", 0), std::string::npos);
  }
};

TEST_F(Tessellation, TrianglesCoverThePolygonUnderEachRule) {
  const Points a = square(0, 0, 2), b = square(1, 1, 2);  // overlap 1
  const Points ring_outer = square(0, 0, 4), ring_hole = square(1, 1, 2);
  const Points bow_tie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};    // lobes of area 1 each
  const Points l_shape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  struct Case {
    const char* what;
    std::vector<Points> contours;
    int rule;
    double area;
  };
  const Case cases[] = {
      {"concave L", {l_shape}, 100131, 5},
      {"hole wound against the outline, nonzero", {ring_outer, reversed(ring_hole)}, 100131, 12},
      {"hole wound with the outline, odd", {ring_outer, ring_hole}, 100130, 12},
      {"hole wound with the outline, nonzero fills it", {ring_outer, ring_hole}, 100131, 16},
      {"two squares, nonzero: the union", {a, b}, 100131, 7},
      {"two squares, odd: the overlap left out", {a, b}, 100130, 6},
      {"two squares, positive", {a, b}, 100132, 7},
      {"two squares, negative: nothing", {a, b}, 100133, 0},
      {"two squares, abs >= 2: the overlap", {a, b}, 100134, 1},
      {"one square against the other, odd", {a, reversed(b)}, 100130, 6},
      {"one square against the other, nonzero", {a, reversed(b)}, 100131, 6},
      {"twice a, once b against it, negative: b alone", {a, a, reversed(b)}, 100133, 3},
      {"twice a, once b against it, abs >= 2: a alone", {a, a, reversed(b)}, 100134, 3},
      {"bow tie, nonzero", {bow_tie}, 100131, 2},
      {"bow tie, odd", {bow_tie}, 100130, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_covers(c.contours, c.rule, c.area);
  }
}

TEST_F(Tessellation, UnitSquareBlock) {
  Anyval* list = var(&Polygon_entry, {contour(square(0, 0, 1))});
  const Block b = read_block(list);
  EXPECT_EQ(b.indices.size(), 6u);
  for (int64_t i : b.indices) EXPECT_TRUE(i >= 0 && i <= 3);
  EXPECT_EQ(b.position_type, kGlDouble);
  ASSERT_EQ(b.normals.size(), 12u);
  for (size_t k = 0; k < 12; k += 3)
    EXPECT_EQ((std::vector<double>(b.normals.begin() + k, b.normals.begin() + k + 3)), (std::vector<double>{0, 1, 0}));
  ASSERT_EQ(b.extents.size(), 1u);
  EXPECT_EQ(b.extents[0], (std::vector<double>{0, 1, 0, 1, 0, 0}));
  // The extent node is chained first; the replay order of the block.
  const Calls calls = replay(list);
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(calls[0], "extent(0, 1, 0, 1, 0, 0)");
  EXPECT_EQ((Calls(calls.begin() + 1, calls.begin() + 6)),
            (Calls{"glEnableClientState(32884)", "glVertexPointer(3, 5130, 0, [12x1])", "glEnableClientState(32885)",
                   "glNormalPointer(5130, 0, [12x1])", "glBegin(4)"}));
  EXPECT_EQ((Calls(calls.end() - 3, calls.end())),
            (Calls{"glEnd()", "glDisableClientState(32884)", "glDisableClientState(32885)"}));

  const Block cw = read_block(var(&Polygon_entry, {contour(reversed(square(0, 0, 1)))}));
  for (size_t k = 0; k < cw.normals.size(); k += 3) EXPECT_EQ(cw.normals[k + 1], -1);
}

TEST_F(Tessellation, GivenNormalsAndColours) {
  // 7 rows: colours of four components; normals from the imaginary part in OpenGL order.
  Anyval* p = rows({{0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5}},
                   {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  Anyval* list = var(&Polygon_entry, {p});
  const Block b = read_block(list);
  EXPECT_EQ(b.colour_size, 4);
  EXPECT_EQ(b.colours, (std::vector<double>{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5}));
  EXPECT_EQ((std::vector<double>(b.normals.begin(), b.normals.begin() + 3)), (std::vector<double>{2, 3, 1}));
  const Calls calls = replay(list);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "glColorPointer(4, 5130, 0, [16x1])"), calls.end());
  EXPECT_EQ(calls.back(), "glDisableClientState(32886)");
}

TEST_F(Tessellation, BowTieCombinesTheCrossingWithMixedColours) {
  Anyval* p = rows({{0, 2, 2, 0}, {0, 2, 0, 2}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}});
  const Block b = read_block(var(&Polygon_entry, {p}));
  ASSERT_EQ(b.positions.size(), 15u);  // four given and one combined
  EXPECT_NEAR(b.positions[12], 1, 1e-12);
  EXPECT_NEAR(b.positions[14], 1, 1e-12);
  // The crossing halves both edges: each end weighs a quarter.
  EXPECT_NEAR(b.colours[12], 0.25, 1e-6);
  EXPECT_NEAR(b.colours[13], 0.25, 1e-6);
  EXPECT_NEAR(b.colours[14], 0.25, 1e-6);
  EXPECT_NE(std::find(b.indices.begin(), b.indices.end(), 4), b.indices.end());
}

TEST_F(Tessellation, ArgumentForms) {
  Anyval* sq = contour(square(0, 0, 1));
  Anyval* start = var(&Polygon_entry, {sq});
  // With a list first, the block goes in front of its chain.
  Anyval* two = var(&Polygon_entry, {start, sq});
  EXPECT_EQ(read_block(two).extents.size(), 2u);
  // A vector of three contours reads like two or four.
  const Block three = read_block(var(&Polygon_entry, {nested({contour(square(0, 0, 6)), contour(reversed(square(1, 1, 1))),
                                                               contour(reversed(square(3, 3, 1)))})}));
  EXPECT_EQ(three.indices.size() % 3, 0u);
  EXPECT_GT(three.indices.size(), 0u);
  // PolyPolygon chains one block a polygon, in element order; a leading number is ignored.
  Anyval* both = var(&PolyPolygon_entry, {number(0), nested({sq, contour(square(5, 5, 1))})});
  const Block pp = read_block(both);
  ASSERT_EQ(pp.extents.size(), 2u);
  EXPECT_EQ(pp.extents[1], (std::vector<double>{5, 6, 5, 6, 0, 0}));
  // 100134.7 is rule 100134: a single square is filled once, so nothing is drawn.
  EXPECT_TRUE(read_block(var(&Polygon_entry, {sq, number(100134.7)})).indices.empty());
  // No polygons: an empty list, or the graphics argument itself.
  Anyval* none = var(&PolyPolygon_entry, {nested({})});
  ASSERT_TRUE(is_kind(none, GraphicsList)) << error_of(none);
  EXPECT_EQ(reinterpret_cast<const sList*>(none)->_list, nullptr);
  EXPECT_EQ(var(&PolyPolygon_entry, {start, nested({})}), start);
}

TEST_F(Tessellation, Errors) {
  Anyval* sq = contour(square(0, 0, 1));
  Anyval* l = var(&Polygon_entry, {sq});
  Anyval* two_columns = rows({{0, 1}, {0, 0}, {0, 0}});
  Anyval* six_rows = rows({{0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  Anyval* not_finite = contour({{0, 0}, {1, 0}, {NAN, 1}});
  struct Case {
    const char* what;
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"too few", var(&Polygon_entry, {}), {"too few arguments", 0, 0}},
      {"too many", var(&Polygon_entry, {l, sq, number(100130), number(1)}), {"too many arguments", 0, 0}},
      {"three without a list", var(&Polygon_entry, {number(0), sq, number(100130)}), {"not a graphics list.", 1, 0}},
      {"0 read as the polygon", var(&Polygon_entry, {number(0), sq}), {"must be a 3xn , 6xn or 7xn matrix", 1, 0}},
      {"4 rows", var(&Polygon_entry, {rows({{0, 1}, {0, 1}, {0, 1}, {0, 1}})}), {"must be a 3xn , 6xn or 7xn matrix", 1, 0}},
      {"3-row contour of 2 columns", var(&Polygon_entry, {l, nested({two_columns})}),
       {"must be a 3xn , 6xn or 7xn matrix", 2, 0}},
      {"3 and 6 rows mixed", var(&Polygon_entry, {l, nested({sq, six_rows})}),
       {"vertexes in all contours must be the same size.", 2, 0}},
      {"imaginary parts mixed", var(&Polygon_entry, {l, nested({sq, rows({{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}})})}),
       {"vertexes in all contours must be the same size.", 2, 0}},
      {"rule 100129", var(&Polygon_entry, {sq, number(100129)}), {"Illegal winding rule", 2, 0}},
      {"rule 100135", var(&Polygon_entry, {l, sq, number(100135)}), {"Illegal winding rule", 3, 0}},
      {"complex rule", var(&Polygon_entry, {sq, number(100130, 1)}), {"Illegal winding rule", 2, 0}},
      {"not finite", var(&Polygon_entry, {not_finite}), {"must be a 3xn , 6xn or 7xn matrix", 1, 0}},
      {"polys of a plain matrix", var(&PolyPolygon_entry, {sq}), {"must be a 3xn , 6xn or 7xn matrix", 1, 0}},
      {"polys holding a number", var(&PolyPolygon_entry, {l, column({1})}), {"must be a 3xn , 6xn or 7xn matrix", 2, 0}},
      {"PolyPolygon three without a list", var(&PolyPolygon_entry, {number(0), nested({sq}), number(100130)}),
       {"not a graphics list.", 1, 0}},
      {"PolyPolygon rule", var(&PolyPolygon_entry, {nested({sq}), number(7)}), {"Illegal winding rule", 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.want);
  }
}

// Contours GLU cannot fill still give a list the replay accepts, with every index in range.
TEST_F(Tessellation, DegenerateContoursGiveValidLists) {
  struct Case {
    const char* what;
    Points points;
  };
  const Case cases[] = {
      {"one point three times", {{1, 1}, {1, 1}, {1, 1}}},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"near the end of single precision", {{-3e38, -3e38}, {3e38, -3e38}, {3e38, 3e38}, {-3e38, 3e38}}},
      {"a spike back over itself", {{0, 0}, {2, 0}, {2, 2}, {2, 0}, {4, 0}, {0, 4}}},
      {"repeated corners", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::fp_clear();
    Anyval* list = var(&Polygon_entry, {contour(c.points)});
    EXPECT_FALSE(ts::any_fault(ts::fp_raised()));
    const Block b = read_block(list);
    for (int64_t i : b.indices) EXPECT_LT(3 * i + 2, static_cast<int64_t>(b.positions.size()));
    EXPECT_EQ(replay(list).front().rfind("rejected", 0), std::string::npos);
  }
  // Beyond single precision: no normal can be computed; with given normals GLU reports the
  // coordinates as too large and the block holds what it emitted.
  EXPECT_EQ(error_of(var(&Polygon_entry, {contour({{0, 0}, {1e200, 0}, {1e200, 1e200}})})), (ErrorInfo{"overflow", 0, 0}));
  ts::fp_clear();
  Anyval* huge = var(&Polygon_entry, {rows({{0, 1e200, 1e200}, {0, 0, 1e200}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}})});
  EXPECT_FALSE(ts::any_fault(ts::fp_raised()));
  EXPECT_EQ(replay(huge).front().rfind("rejected", 0), std::string::npos);
  // Nothing emitted: the extent keeps the tracker's start values and widens no box.
  const Block none = read_block(var(&Polygon_entry, {contour({{1, 1}, {1, 1}, {1, 1}})}));
  EXPECT_TRUE(none.indices.empty());
  EXPECT_EQ(none.extents.at(0).at(0), DBL_MAX);
  EXPECT_EQ(none.extents.at(0).at(1), -DBL_MAX);
}

TEST_F(Tessellation, BuildsUnderCollectorStress) {
  ts::testing::ScopedGcStress stress(1);
  Anyval* p = nested({contour(square(0, 0, 4)), contour(reversed(square(1, 1, 2)))});
  Anyval* list = var(&PolyPolygon_entry, {nested({p, contour(square(10, 0, 1))})});
  const Block b = read_block(list);
  EXPECT_EQ(b.extents.size(), 2u);
  EXPECT_EQ(b.positions.size(), 12u);  // the arrays of the last block
  EXPECT_GE(b.indices.size(), 3u * (8 + 2));
  EXPECT_EQ(replay(list).front().rfind("rejected", 0), std::string::npos);
}

}  // namespace
}  // namespace graphics_test
