// Boundary chains, polygon rendering (against exact clipped areas), polygon features, polar
// conversion, hulls, point tests, comparison and resampling.
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "image_analysis_table.h"
#include "numlib/image_polygons.h"

namespace {

using namespace image_tests;

Matrix polygon(const std::vector<double>& xy) {
  return Matrix(int32_t(xy.size() / 2), 2, MUTIL_DOUBLE, xy);
}

struct Chain {
  ~Chain() { pgn_chain_free(&c); }
  std::vector<int> codes() const { return std::vector<int>(c.codes, c.codes + c.length); }
  std::vector<int> runs() const { return std::vector<int>(c.runs, c.runs + c.length); }
  _pgn_chain c{};
};

template <class T>
std::vector<T> line_as(const std::vector<double>& v) {
  return std::vector<T>(v.begin(), v.end());
}

struct Owned {
  ~Owned() { matuniv_free(&m); }
  std::vector<double> values() const {
    const double* d = static_cast<const double*>(m.data);
    return std::vector<double>(d, d + m.nelem);
  }
  _univ_mat m{};
};

double element_as(const _univ_mat& m, int32_t k) {
  return m.type == MUTIL_SINT32 ? static_cast<const int32_t*>(m.data)[k]
                                : static_cast<const double*>(m.data)[k];
}

TEST(PolygonChains, TracesAndConvertsSmallRegions) {
  struct Case {
    std::vector<std::string> picture;
    int seed_row, seed_col;
    int start_row, start_col;
    std::vector<int> codes, runs;
    std::vector<double> polygon;
  };
  const Case cases[] = {
      {{"...", ".#.", "..."}, 1, 1, 1, 1, {}, {}, {0.5, 1.5, 0.5, 0.5, 1.5, 0.5, 1.5, 1.5}},
      {{"##.", "##.", "..."}, 0, 1, 0, 0, {0, 2, 4, 6}, {1, 1, 1, 1},
       {-0.5, -0.5, 1.5, -0.5, 1.5, 1.5, -0.5, 1.5}},
      {{"##.", "##.", "..."}, 1, 1, 1, 0, {6, 0, 2, 4}, {1, 1, 1, 1},
       {-0.5, 1.5, -0.5, -0.5, 1.5, -0.5, 1.5, 1.5}},
      // Two pixels touching at a corner: a figure of eight, both squares clockwise.
      {{"#.", ".#"}, 0, 0, 0, 0, {1, 5}, {1, 1},
       {0.5, 0.5, -0.5, 0.5, -0.5, -0.5, 0.5, -0.5, 0.5, 0.5, 1.5, 0.5, 1.5, 1.5, 0.5, 1.5}},
      {{"###"}, 0, 2, 0, 0, {0, 4}, {2, 2}, {-0.5, 0.5, -0.5, -0.5, 2.5, -0.5, 2.5, 0.5}},
  };
  for (const Case& k : cases) {
    const int R = int(k.picture.size()), C = int(k.picture[0].size());
    Matrix image(R, C, MUTIL_UINT8, picture(k.picture));
    Chain chain;
    ASSERT_EQ(pgnuniv_boundary_chain_from_region(&image.m, k.seed_row, k.seed_col, nullptr,
                                                 &chain.c),
              0);
    EXPECT_EQ(chain.c.start_row, k.start_row);
    EXPECT_EQ(chain.c.start_col, k.start_col);
    EXPECT_EQ(chain.codes(), k.codes) << k.picture[0];
    EXPECT_EQ(chain.runs(), k.runs) << k.picture[0];
    Owned poly;
    poly.m.type = MUTIL_DOUBLE;
    ASSERT_EQ(pgnuniv_boundary_chain_to_polygon(&chain.c, nullptr, &poly.m), 0);
    EXPECT_EQ(poly.values(), k.polygon) << k.picture[0];
  }
}

TEST(PolygonChains, RefusesBadInput) {
  Matrix image(2, 2, MUTIL_UINT8, std::vector<uint8_t>{1, 1, 0, 1});
  Chain chain;
  EXPECT_EQ(pgnuniv_boundary_chain_from_region(&image.m, 2, 0, nullptr, &chain.c),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(pgnuniv_boundary_chain_from_region(&image.m, 0, -1, nullptr, &chain.c),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(pgnuniv_boundary_chain_from_region(&image.m, 0, 0, nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);
  Matrix flt(2, 2, MUTIL_FLOAT);
  EXPECT_EQ(pgnuniv_boundary_chain_from_region(&flt.m, 0, 0, nullptr, &chain.c),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(pgn_chain_malloc(&chain.c, -1), MUTIL_ERR_ILLEGAL_VALUE);
  // A turn no boundary can take, and a code beyond 7.
  int32_t runs[2] = {1, 1};
  uint8_t codes[2] = {0, 5};
  _pgn_chain bad{0, 0, 2, runs, codes};
  Owned poly;
  poly.m.type = MUTIL_DOUBLE;
  EXPECT_EQ(pgnuniv_boundary_chain_to_polygon(&bad, nullptr, &poly.m), MUTIL_ERR_ILLEGAL_VALUE);
  codes[1] = 9;
  EXPECT_EQ(pgnuniv_boundary_chain_to_polygon(&bad, nullptr, &poly.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(poly.m.data, nullptr);
  StopContext stop;
  Matrix block(3, 3, MUTIL_UINT8, std::vector<uint8_t>(9, 1));
  EXPECT_EQ(pgnuniv_boundary_chain_from_region(&block.m, 1, 1, &stop.ctx, &chain.c),
            MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(chain.c.length, 0);
  EXPECT_EQ(chain.c.runs, nullptr);
}

// Exact signed area of the polygon inside the unit square centred on (c, r): clip the polygon
// against the square (Sutherland-Hodgman) and take the shoelace area.
double clipped_area(std::vector<std::pair<double, double>> poly, double r, double c) {
  auto clip = [&](auto inside, auto cut) {
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cut(a, b));
    }
    poly = out;
  };
  auto at_x = [](double x) {
    return [x](std::pair<double, double> a, std::pair<double, double> b) {
      const double t = (x - a.first) / (b.first - a.first);
      return std::pair{x, a.second + t * (b.second - a.second)};
    };
  };
  auto at_y = [](double y) {
    return [y](std::pair<double, double> a, std::pair<double, double> b) {
      const double t = (y - a.second) / (b.second - a.second);
      return std::pair{a.first + t * (b.first - a.first), y};
    };
  };
  clip([&](auto p) { return p.first >= c - 0.5; }, at_x(c - 0.5));
  clip([&](auto p) { return p.first <= c + 0.5; }, at_x(c + 0.5));
  clip([&](auto p) { return p.second >= r - 0.5; }, at_y(r - 0.5));
  clip([&](auto p) { return p.second <= r + 0.5; }, at_y(r + 0.5));
  double s = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto a = poly[i], b = poly[(i + 1) % poly.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return s / 2;
}

TEST(PolygonRendering, CoverageMatchesClippedAreas) {
  std::mt19937 rng(141);
  std::uniform_real_distribution<double> U(0, 1);
  const int R = 7, C = 9;
  for (int trial = 0; trial < 200; ++trial) {
    // Star-shaped polygons around a centre, often reaching past the image on every side.
    const int n = 3 + int(U(rng) * 7);
    const double cx = -3 + U(rng) * 15, cy = -3 + U(rng) * 13, size = 1 + U(rng) * 6;
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) angles.push_back(U(rng) * 6.283185307179586);
    std::sort(angles.begin(), angles.end());
    if (trial % 2) std::reverse(angles.begin(), angles.end());
    std::vector<double> xy;
    std::vector<std::pair<double, double>> pts;
    for (double a : angles) {
      const double rad = size * (0.3 + U(rng));
      xy.push_back(cx + rad * std::cos(a));
      xy.push_back(cy + rad * std::sin(a));
      pts.emplace_back(xy[xy.size() - 2], xy.back());
    }
    Matrix poly = polygon(xy);
    Matrix out(R, C, MUTIL_DOUBLE);
    ASSERT_EQ(pgnuniv_render_region(&poly.m, nullptr, &out.m), 0);
    const auto v = out.values<double>();
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c)
        ASSERT_NEAR(v[size_t(r * C + c)], clipped_area(pts, r, c), 1e-9)
            << "trial " << trial << " pixel " << r << "," << c;
  }
}

TEST(PolygonRendering, EdgesFromTheFirstBandUpwardsCount) {
  // The edge from (4, 0.2) to (1, -3) starts inside row 0's band and leaves above it; its part
  // inside the band bounds the covered area of row 0.
  Matrix tri = polygon({1, -3, 4, 0.2, 1, 0.2});
  Matrix out(2, 6, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_render_region(&tri.m, nullptr, &out.m), 0);
  const std::vector<std::pair<double, double>> pts{{1, -3}, {4, 0.2}, {1, 0.2}};
  const auto v = out.values<double>();
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(v[size_t(c)], clipped_area(pts, 0, c), 1e-12) << c;
  EXPECT_GT(v[1], 0.3);
}

TEST(PolygonRendering, RegionOfAChainRendersAsOnes) {
  const std::vector<std::string> pic{".....", ".###.", ".#...", ".##..", "....."};
  Matrix image(5, 5, MUTIL_UINT8, picture(pic));
  Chain chain;
  ASSERT_EQ(pgnuniv_boundary_chain_from_region(&image.m, 1, 1, nullptr, &chain.c), 0);
  Owned poly;
  poly.m.type = MUTIL_DOUBLE;
  ASSERT_EQ(pgnuniv_boundary_chain_to_polygon(&chain.c, nullptr, &poly.m), 0);
  Matrix out(5, 5, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_render_region(&poly.m, nullptr, &out.m), 0);
  const auto want = picture(pic);
  const auto v = out.values<double>();
  for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], want[k], 1e-12) << k;
  // Reversed order negates.
  std::vector<double> rev = poly.values();
  const size_t n = rev.size() / 2;
  for (size_t k = 0; k < n / 2; ++k) {
    std::swap(rev[2 * k], rev[2 * (n - 1 - k)]);
    std::swap(rev[2 * k + 1], rev[2 * (n - 1 - k) + 1]);
  }
  Matrix back = polygon(rev);
  ASSERT_EQ(pgnuniv_render_region(&back.m, nullptr, &out.m), 0);
  const auto w = out.values<double>();
  for (size_t k = 0; k < w.size(); ++k) EXPECT_NEAR(w[k], -double(want[k]), 1e-12) << k;
  // Entirely above, below or to the left of the image: nothing.
  for (double dx : {0.0, -20.0})
    for (double dy : {-20.0, 20.0, 0.0}) {
      if (dx == 0 && dy == 0) continue;
      Matrix far = polygon({1 + dx, 1 + dy, 3 + dx, 1 + dy, 3 + dx, 3 + dy});
      ASSERT_EQ(pgnuniv_render_region(&far.m, nullptr, &out.m), 0);
      for (double x : out.values<double>()) EXPECT_NEAR(x, 0, 1e-12) << dx << " " << dy;
    }
  Matrix one(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_render_region(&one.m, nullptr, &out.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix holed = polygon({1, 1, std::nan(""), 2, 3, 3});
  EXPECT_EQ(pgnuniv_render_region(&holed.m, nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix endless = polygon({1, 1, INFINITY, 2});
  Matrix lines(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_render_line(&endless.m, 0, dbl(1), dbl(0), nullptr, &lines.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  Matrix u8out(5, 5, MUTIL_UINT8);
  EXPECT_EQ(pgnuniv_render_region(&poly.m, nullptr, &u8out.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(PolygonRendering, LinesAreEightConnectedAndClipped) {
  Matrix out(4, 6, MUTIL_UINT8);
  // An open polyline: one horizontal, one steep and one degenerate segment.
  Matrix line = polygon({0, 0, 4, 0, 5, 3, 5, 3});
  ASSERT_EQ(pgnuniv_render_line(&line.m, 0, u8(7), u8(1), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{7, 7, 7, 7, 7, 1,  //
                                                         1, 1, 1, 1, 7, 1,  //
                                                         1, 1, 1, 1, 1, 7,  //
                                                         1, 1, 1, 1, 1, 7}));
  // A closed triangle adds its closing edge.
  Matrix tri = polygon({0, 0, 3, 0, 0, 3});
  Matrix o2(4, 4, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_render_line(&tri.m, 1, dbl(1), dbl(0), nullptr, &o2.m), 0);
  EXPECT_EQ(o2.values<double>(),
            (std::vector<double>{1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0}));
  // Crossing the corner region: clipped to the square of side 4; rows beyond 2 skipped.
  Matrix o3(2, 4, MUTIL_SINT32);
  Matrix diag = polygon({-3, -3, 8, 8});
  ASSERT_EQ(pgnuniv_render_line(&diag.m, 0, s32(5), s32(0), nullptr, &o3.m), 0);
  EXPECT_EQ(o3.values<int32_t>(), (std::vector<int32_t>{5, 0, 0, 0, 0, 5, 0, 0}));
  // A float output is filled with the background, then refused.
  Matrix flt(2, 2, MUTIL_FLOAT);
  _univ_scalar f1{}, f2{};
  f1.type = f2.type = MUTIL_FLOAT;
  f1.value.flt = 1;
  f2.value.flt = 2;
  EXPECT_EQ(pgnuniv_render_line(&tri.m, 1, f1, f2, nullptr, &flt.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(flt.values<float>(), (std::vector<float>{2, 2, 2, 2}));
  EXPECT_EQ(pgnuniv_render_line(&tri.m, 1, dbl(1), u8(0), nullptr, &o2.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(pgnuniv_render_line(&tri.m, 1, dbl(1), dbl(0), &stop.ctx, &o2.m),
            MUTIL_ERR_INTERRUPT);
}

TEST(PolygonGeometry, FeaturesOfHandComputedPolygons) {
  struct Case {
    std::vector<double> xy;
    double cx, cy, area, perimeter, min_x, max_x, min_y, max_y;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {{0, 0, 1, 0, 1, 1, 0, 1}, 0.5, 0.5, 1, 4, 0, 1, 0, 1},
      {{0, 1, 1, 1, 1, 0, 0, 0}, 0.5, 0.5, -1, 4, 0, 1, 0, 1},
      // Right triangle with legs 4 and 3: centroid at the mean of its corners.
      {{0, 0, 4, 0, 0, 3}, 4.0 / 3, 1, 6, 12, 0, 4, 0, 3},
      // Collinear points: no area, the centroid outputs untouched.
      {{0, 0, 1, 1, 2, 2}, nan, nan, 0, 4 * std::sqrt(2.0), 0, 2, 0, 2},
  };
  for (const Case& k : cases) {
    Matrix p = polygon(k.xy);
    double cx = nan, cy = nan, area, per, x0, x1, y0, y1;
    ASSERT_EQ(pgnuniv_shape_features(&p.m, nullptr, &cx, &cy, &area, &per, &x0, &x1, &y0, &y1),
              0);
    if (std::isnan(k.cx)) {
      EXPECT_TRUE(std::isnan(cx) && std::isnan(cy));
    } else {
      EXPECT_NEAR(cx, k.cx, 1e-12);
      EXPECT_NEAR(cy, k.cy, 1e-12);
    }
    EXPECT_NEAR(area, k.area, 1e-12);
    EXPECT_NEAR(per, k.perimeter, 1e-12);
    EXPECT_EQ((std::vector<double>{x0, x1, y0, y1}),
              (std::vector<double>{k.min_x, k.max_x, k.min_y, k.max_y}));
  }
  Matrix two = polygon({0, 0, 1, 1});
  double d[8];
  EXPECT_EQ(pgnuniv_shape_features(&two.m, nullptr, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                                   d + 7),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(PolygonGeometry, PolarRoundTripAndSpecialAngles) {
  const double pi = 3.14159265358979323846;
  Matrix rect = polygon({2, 3, 2, 5, 2, 1, 5, 3, -1, 3, 0, 0});
  Matrix polar(6, 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_rectangular_to_polar(&rect.m, 2, 3, nullptr, &polar.m), 0);
  const auto v = polar.values<double>();
  const std::vector<double> want{0, pi / 2, 2, pi / 2, 2, 3 * pi / 2, 3, 0, 3, pi,
                                 std::sqrt(13.0), pi + std::atan(1.5)};
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(v[k], want[k], 1e-12) << k;
  Matrix back(6, 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_rectangular_from_polar(&back.m, 2, 3, nullptr, &polar.m), 0);
  const auto b = back.values<double>(), r = rect.values<double>();
  for (size_t k = 0; k < b.size(); ++k) EXPECT_NEAR(b[k], r[k], 1e-12) << k;
  Matrix bad = polygon({1, 0, -1, 0});
  Matrix out(2, 2, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_rectangular_from_polar(&out.m, 0, 0, nullptr, &bad.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_NEAR(out.values<double>()[0], 1, 1e-12);  // rows before the bad one are converted
  Matrix huge = polygon({1, 1e9});
  Matrix one(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_rectangular_from_polar(&one.m, 0, 0, nullptr, &huge.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(pgnuniv_rectangular_to_polar(&rect.m, 0, 0, nullptr, &out.m), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(PolygonGeometry, HullsAgainstQhull) {
  for_each_case("hull", [](Line& line) {
    const int type = line.integer();
    const auto pts = line.doubles();
    const auto want = line.doubles();
    const int32_t n = int32_t(pts.size() / 2);
    Matrix points = type == MUTIL_SINT32
                        ? Matrix(n, 2, MUTIL_SINT32, line_as<int32_t>(pts))
                        : Matrix(n, 2, MUTIL_DOUBLE, pts);
    Owned hull;
    ASSERT_EQ(pgnuniv_convex_hull(&points.m, nullptr, &hull.m), 0);
    ASSERT_EQ(hull.m.type, type);
    ASSERT_EQ(hull.m.ncol, 2);
    std::vector<std::pair<double, double>> got, expected;
    for (int32_t k = 0; k < hull.m.nrow; ++k)
      got.emplace_back(element_as(hull.m, 2 * k), element_as(hull.m, 2 * k + 1));
    for (size_t k = 0; k < want.size(); k += 2) expected.emplace_back(want[k], want[k + 1]);
    // The walk starts at the lowest point on the screen (largest y, then smallest x) and runs
    // anticlockwise on the screen: negative signed area.
    auto start = *std::min_element(expected.begin(), expected.end(), [](auto a, auto b) {
      return a.second > b.second || (a.second == b.second && a.first < b.first);
    });
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), start);
    double area = 0;
    for (size_t k = 0; k < got.size(); ++k) {
      const auto a = got[k], b = got[(k + 1) % got.size()];
      area += a.first * b.second - b.first * a.second;
    }
    if (got.size() > 2) {
      EXPECT_LT(area, 0);
    }
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }, "geometry_references.txt");
}

TEST(PolygonGeometry, HullEdgeCases) {
  // The unit square's corners in any order, with midpoints of its sides left out.
  Matrix square = polygon({1, 1, 0, 0.5, 0, 0, 1, 0, 0.5, 1, 0, 1, 1, 0.5});
  Owned hull;
  ASSERT_EQ(pgnuniv_convex_hull(&square.m, nullptr, &hull.m), 0);
  EXPECT_EQ(hull.values(), (std::vector<double>{0, 1, 1, 1, 1, 0, 0, 0}));
  Owned same;
  Matrix alike = polygon({2, 3, 2, 3, 2, 3});
  ASSERT_EQ(pgnuniv_convex_hull(&alike.m, nullptr, &same.m), 0);
  EXPECT_EQ(same.values(), (std::vector<double>{2, 3}));
  // Points the angles cannot order: the walk stops after as many hull points as points.
  for (const std::vector<double>& odd :
       {std::vector<double>{0, 0, std::nan(""), 1, 1, 0, 2, 2},
        std::vector<double>{0, 0, 1, INFINITY, -INFINITY, 3}}) {
    Matrix p = polygon(odd);
    Owned h;
    ASSERT_EQ(pgnuniv_convex_hull(&p.m, nullptr, &h.m), 0);
    EXPECT_LE(h.m.nrow, p.m.nrow);
  }
  Matrix flt(3, 2, MUTIL_FLOAT);
  Owned none;
  EXPECT_EQ(pgnuniv_convex_hull(&flt.m, nullptr, &none.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix three(2, 3, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_convex_hull(&three.m, nullptr, &none.m), MUTIL_ERR_ILLEGAL_SIZE);
  StopContext stop;
  EXPECT_EQ(pgnuniv_convex_hull(&square.m, &stop.ctx, &none.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(none.m.data, nullptr);
}

TEST(PolygonGeometry, PointTests) {
  // A square, and a square wound twice.
  Matrix square = polygon({0, 0, 4, 0, 4, 4, 0, 4});
  Matrix twice = polygon({0, 0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 4, 0, 4});
  struct Case {
    const Matrix* p;
    double x, y;
    int status, count;
  };
  const Case cases[] = {
      {&square, 2, 2, 0, 1},  {&square, 5, 2, 1, 0}, {&square, 4, 2, 2, 0},
      {&square, 2, 0, 2, 0},  {&square, 0, 0, 2, 0}, {&square, 2, 4, 2, 0},
      {&square, -1, 4, 1, 0}, {&twice, 2, 2, 1, 2},
  };
  for (const Case& k : cases) {
    int32_t status = -1, count = -1;
    ASSERT_EQ(pgnuniv_point_test(&k.p->m, k.x, k.y, nullptr, &status, &count), 0);
    EXPECT_EQ(status, k.status) << k.x << "," << k.y;
    EXPECT_EQ(count, k.count) << k.x << "," << k.y;
  }
  // Reversed, the winding count changes sign.
  Matrix rev = polygon({0, 4, 4, 4, 4, 0, 0, 0});
  int32_t status, count;
  ASSERT_EQ(pgnuniv_point_test(&rev.m, 1, 1, nullptr, &status, &count), 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pgnuniv_point_test(&rev.m, 1, 1, nullptr, nullptr, &count), MUTIL_ERR_NULL_POINTER);
}

TEST(PolygonComparison, ResamplingFollowsArcLength) {
  Matrix square = polygon({0, 0, 1, 0, 1, 1, 0, 1});
  Matrix eight(8, 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_resample_linear(&square.m, 1, nullptr, &eight.m), 0);
  EXPECT_EQ(eight.values<double>(),
            (std::vector<double>{0, 0, 0.5, 0, 1, 0, 1, 0.5, 1, 1, 0.5, 1, 0, 1, 0, 0.5}));
  Matrix four(4, 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_resample_linear(&square.m, 0, nullptr, &four.m), 0);
  EXPECT_EQ(four.values<double>(), (std::vector<double>{0, 0, 0.75, 0, 1, 0.5, 0.75, 1}));
  // A repeated vertex is dropped.
  Matrix repeated = polygon({0, 0, 1, 0, 1, 0, 1, 1, 0, 1});
  ASSERT_EQ(pgnuniv_resample_linear(&repeated.m, 1, nullptr, &eight.m), 0);
  EXPECT_EQ(eight.values<double>(),
            (std::vector<double>{0, 0, 0.5, 0, 1, 0, 1, 0.5, 1, 1, 0.5, 1, 0, 1, 0, 0.5}));
  // Coincident points have no length to share out.
  Matrix point = polygon({2, 2, 2, 2, 2, 2});
  for (int closed : {0, 1})
    EXPECT_EQ(pgnuniv_resample_linear(&point.m, closed, nullptr, &four.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix one(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_resample_linear(&square.m, 1, nullptr, &one.m), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(PolygonComparison, HausdorffAndCorrespondence) {
  Matrix a = polygon({0, 0, 1, 0, 1, 1, 0, 1});
  Matrix b = polygon({3, 0, 4, 0, 4, 1, 3, 1});
  double d = -1;
  ASSERT_EQ(pgnuniv_distance_hausdorff(&a.m, &a.m, 1, nullptr, &d), 0);
  EXPECT_EQ(d, 0);
  ASSERT_EQ(pgnuniv_distance_hausdorff(&a.m, &b.m, 1, nullptr, &d), 0);
  EXPECT_NEAR(d, 3, 1e-12);
  // A point off a polyline's middle: the distance runs to the edge, not its ends.
  Matrix line = polygon({0, 0, 10, 0});
  Matrix dot = polygon({5, 2});
  ASSERT_EQ(pgnuniv_distance_hausdorff(&line.m, &dot.m, 0, nullptr, &d), 0);
  EXPECT_NEAR(d, std::hypot(5, 2), 1e-12);  // the line's ends are far from the single point
  EXPECT_EQ(pgnuniv_distance_hausdorff(&line.m, &dot.m, 0, nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);

  Matrix tri = polygon({0, 0, 6, 1, 2, 5, -1, 3});
  Matrix out(4, 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_correspond_points(&tri.m, &tri.m, 1, nullptr, &out.m), 0);
  const auto v = out.values<double>(), t = tri.values<double>();
  for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], t[k], 1e-9) << k;
  // Against a shifted, scaled copy: the copy's own vertices.
  Matrix big = polygon({10, 10, 22, 12, 14, 20, 8, 16});
  ASSERT_EQ(pgnuniv_correspond_points(&tri.m, &big.m, 1, nullptr, &out.m), 0);
  const auto w = out.values<double>(), g = big.values<double>();
  for (size_t k = 0; k < w.size(); ++k) EXPECT_NEAR(w[k], g[k], 1e-9) << k;
  Matrix short_out(3, 2, MUTIL_DOUBLE);
  EXPECT_EQ(pgnuniv_correspond_points(&tri.m, &big.m, 1, nullptr, &short_out.m),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(PolygonComparison, CorrespondencesNeverStepBack) {
  // A zigzag order of a circle's points against the circle: every correspondence advances
  // along the circle in one direction, vertices that would step back repeat their predecessor.
  std::vector<double> circle, zig;
  const int n = 24;
  for (int k = 0; k < n; ++k) {
    const double a = 6.283185307179586 * k / n;
    circle.push_back(std::cos(a));
    circle.push_back(std::sin(a));
  }
  for (int k : {0, 2, 1, 4, 3, 6, 5, 8, 10, 9, 12, 14, 13, 16, 18, 17, 20, 22, 21, 23}) {
    zig.push_back(circle[size_t(2 * k)]);
    zig.push_back(circle[size_t(2 * k + 1)]);
  }
  Matrix a = polygon(zig), b = polygon(circle);
  Matrix out(int32_t(zig.size() / 2), 2, MUTIL_DOUBLE);
  ASSERT_EQ(pgnuniv_correspond_points(&a.m, &b.m, 1, nullptr, &out.m), 0);
  const auto v = out.values<double>();
  double total = 0;
  for (size_t k = 2; k < v.size(); k += 2) {
    double step = std::atan2(v[k + 1], v[k]) - std::atan2(v[k - 1], v[k - 2]);
    if (step > 3.141592653589793) step -= 6.283185307179586;
    if (step < -3.141592653589793) step += 6.283185307179586;
    EXPECT_GE(step, -1e-9) << k / 2;
    total += step;
  }
  EXPECT_GT(total, 5);
}

TEST(PolygonComparison, SimplificationKeepsTurns) {
  std::vector<double> straight;
  for (int k = 0; k < 20; ++k) straight.insert(straight.end(), {double(k), 2.0 * k});
  Matrix line = polygon(straight);
  Owned out;
  ASSERT_EQ(pgnuniv_smooth(&line.m, 0.1, 0, nullptr, &out.m), 0);
  EXPECT_EQ(out.m.type, MUTIL_DOUBLE);
  EXPECT_EQ(out.values(), (std::vector<double>{0, 0, 19, 38}));
  // An L shape keeps its corner; a tolerance larger than the shape drops it.
  Matrix ell = polygon({0, 0, 1, 0, 2, 0, 3, 0, 3, 1, 3, 2, 3, 3});
  Owned corner;
  ASSERT_EQ(pgnuniv_smooth(&ell.m, 0.5, 0, nullptr, &corner.m), 0);
  EXPECT_EQ(corner.values(), (std::vector<double>{0, 0, 3, 0, 3, 3}));
  Owned coarse;
  ASSERT_EQ(pgnuniv_smooth(&ell.m, 100, 0, nullptr, &coarse.m), 0);
  EXPECT_EQ(coarse.values(), (std::vector<double>{0, 0, 3, 3}));
  Owned bad;
  EXPECT_EQ(pgnuniv_smooth(&ell.m, -1, 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(pgnuniv_smooth(&ell.m, std::nan(""), 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_VALUE);
  StopContext stop;
  EXPECT_EQ(pgnuniv_smooth(&ell.m, 1, 0, &stop.ctx, &bad.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(bad.m.data, nullptr);
}

TEST(PolygonRendering, LinesStayWithinHalfAPixelOfTheSegment) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> U(-2, 13);
  for (int trial = 0; trial < 300; ++trial) {
    const double x0 = U(rng), y0 = U(rng), x1 = U(rng), y1 = U(rng);
    Matrix seg = polygon({x0, y0, x1, y1});
    Matrix out(12, 12, MUTIL_UINT8);
    ASSERT_EQ(pgnuniv_render_line(&seg.m, 0, u8(1), u8(0), nullptr, &out.m), 0);
    const auto v = out.values<uint8_t>();
    const bool by_row = std::fabs(y1 - y0) >= std::fabs(x1 - x0);
    // One pixel per step along the major axis, each crossed by the segment's line.
    const double slope = by_row ? (x1 - x0) / (y1 - y0) : (y1 - y0) / (x1 - x0);
    std::map<int, int> per_step;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c) {
        if (!v[size_t(r * 12 + c)]) continue;
        ++per_step[by_row ? r : c];
        const double off = by_row ? c - (x0 + (x1 - x0) * (r - y0) / (y1 - y0))
                                  : r - (y0 + (y1 - y0) * (c - x0) / (x1 - x0));
        EXPECT_LE(std::fabs(off), 0.5 + std::fabs(slope) / 2 + 1e-9)
            << trial << ": " << r << "," << c;
      }
    for (const auto& [step, n] : per_step) EXPECT_EQ(n, 1) << trial << " at " << step;
  }
}

TEST(PolygonInterruption, EveryRoutineStops) {
  Matrix square = polygon({0, 0, 3, 0, 3, 3, 0, 3});
  Matrix out(4, 4, MUTIL_DOUBLE);
  Matrix pts(4, 2, MUTIL_DOUBLE);
  double d;
  int32_t status, count;
  using Call = std::function<_mutil_errcode(XfnCallContext*)>;
  const std::vector<std::pair<const char*, Call>> calls{
      {"render region",
       [&](XfnCallContext* c) { return pgnuniv_render_region(&square.m, c, &out.m); }},
      {"features",
       [&](XfnCallContext* c) {
         return pgnuniv_shape_features(&square.m, c, &d, &d, &d, &d, &d, &d, &d, &d);
       }},
      {"polar",
       [&](XfnCallContext* c) { return pgnuniv_rectangular_to_polar(&square.m, 0, 0, c, &pts.m); }},
      {"point test",
       [&](XfnCallContext* c) { return pgnuniv_point_test(&square.m, 1, 1, c, &status, &count); }},
      {"hausdorff",
       [&](XfnCallContext* c) {
         return pgnuniv_distance_hausdorff(&square.m, &square.m, 1, c, &d);
       }},
      {"correspond",
       [&](XfnCallContext* c) {
         return pgnuniv_correspond_points(&square.m, &square.m, 1, c, &pts.m);
       }},
      {"resample",
       [&](XfnCallContext* c) { return pgnuniv_resample_linear(&square.m, 1, c, &pts.m); }},
  };
  for (const auto& [name, call] : calls) {
    StopContext stop;
    EXPECT_EQ(call(&stop.ctx), MUTIL_ERR_INTERRUPT) << name;
    EXPECT_EQ(call(nullptr), 0) << name;
  }
}

}  // namespace
