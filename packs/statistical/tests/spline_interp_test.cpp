// cspline, bspline, interp and interp_m: the vectors they build, the curves and surfaces they
// evaluate, and the checks of vectors a user has edited.
#include <cmath>
#include <functional>

#include "statistical/interpolation.h"
#include "statistical_fixture.h"
#include "values/embedded.h"
#include "values/records.h"

namespace stat_test {
namespace {

class Splines : public StatTest {
 protected:
  Anyval* value(aMatrix* m) { return ts::testing::value(m); }
  // interp at one point; NaN for anything but a number.
  double at(Anyval* coef, Anyval* vx, Anyval* vy, double x) {
    return real_of(call("interp", {coef, vx, vy, num(x)}));
  }
  static std::vector<double> sample(const std::vector<double>& xs, const std::function<double(double)>& f) {
    std::vector<double> y;
    for (double x : xs) y.push_back(f(x));
    return y;
  }
};

const std::vector<double> XS{-1, 0, 0.5, 2, 3.5, 4, 6};
double cubic(double x) { return x * x * x - 2 * x * x + 3; }

TEST_F(Splines, CubicEndsReproduceACubicAndEveryEndCodeItsData) {
  Anyval* vx = column(XS);
  Anyval* vy = column(sample(XS, cubic));
  Anyval* c = call("cspline", {vx, vy});
  const std::vector<double> e = elements(c);
  ASSERT_EQ(e.size(), XS.size() + 3) << error_of(c);
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(e[1], 3);
  EXPECT_EQ(e[2], 2);
  for (double x : {-3.0, -1.0, -0.25, 0.5, 1.7, 3.9, 6.0, 9.0})
    EXPECT_NEAR(at(c, vx, vy, x), cubic(x), 1e-9 * (1 + std::fabs(cubic(x)))) << x;
  // All three end conditions interpolate the data; a vector x gives one value per point.
  for (const char* builder : {"lspline", "pspline", "cspline"}) {
    Anyval* v = call(builder, {vx, vy});
    const std::vector<double> got = elements(call("interp", {v, vx, vy, vx}));
    ASSERT_EQ(got.size(), XS.size()) << builder;
    for (size_t i = 0; i < XS.size(); ++i) EXPECT_NEAR(got[i], cubic(XS[i]), 1e-12) << builder;
  }
  // lspline: natural ends.
  const std::vector<double> l = elements(call("lspline", {vx, vy}));
  EXPECT_EQ(l[2], 0);
  EXPECT_EQ(l[3], 0);
  EXPECT_EQ(l.back(), 0);
}

TEST_F(Splines, ThreePointsWithCubicEndsFollowTheEndRows) {
  const double x0 = 0, x1 = 1, x2 = 3, y0 = 1, y1 = 2, y2 = 0;
  const double h0 = x1 - x0, h1 = x2 - x1;
  const double rhs = 6 * (y2 - y1) / h1 - 6 * (y1 - y0) / h0;
  const double M1 = rhs / ((h0 + h1) * (2 * h0 + h1) / h0);
  const double M0 = (h0 + h1) * M1 / h1;
  const double M2 = ((h0 + h1) * M1 - h1 * M0) / h0;
  const std::vector<double> e = elements(call("cspline", {column({x0, x1, x2}), column({y0, y1, y2})}));
  ASSERT_EQ(e.size(), 6u);
  EXPECT_NEAR(e[3], M0, 1e-15);
  EXPECT_NEAR(e[4], M1, 1e-15);
  EXPECT_NEAR(e[5], M2, 1e-15);
}

TEST_F(Splines, AGridSurfaceIsReproducedAndInterpMAgrees) {
  const std::vector<double> g1{0, 1, 2.5, 3, 4.5}, g2{-2, -1, 0, 2, 3};
  auto f = [](double a, double b) { return a * a * a + a * b * b - b * b * b + 2; };
  std::vector<double> coords, z;
  for (int i = 0; i < 5; ++i) coords.insert(coords.end(), {g1[i], g2[i]});
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) z.push_back(f(g1[i], g2[j]));
  Anyval* vx = value(mat(5, 2, coords));
  Anyval* vy = value(mat(5, 5, z));
  Anyval* c = call("cspline", {vx, vy});
  ASSERT_EQ(elements(c).size(), 28u) << error_of(c);
  for (auto [a, b] : {std::pair{0.3, -1.5}, std::pair{4.0, 2.9}, std::pair{2.5, 0.0}}) {
    EXPECT_NEAR(real_of(call("interp", {c, vx, vy, column({a, b})})), f(a, b), 1e-9);
    EXPECT_NEAR(real_of(call("interp_m", {c, vx, vy, column({a, b})})), f(a, b), 1e-9);
  }
}

TEST_F(Splines, BSplinesOfEachDegreeReproduceTheirPolynomials) {
  struct Case {
    int degree;
    std::vector<double> x, knots;
    std::function<double(double)> f;
  };
  const Case cases[] = {
      {1, {0, 1, 2.5, 4}, {0, 1, 2.5, 4}, [](double x) { return 2 * x - 1; }},
      {2, {0, 1, 2, 3.5, 5}, {0, 1, 3.5, 5}, [](double x) { return x * x - 3 * x + 1; }},
      {3, {0, 0.7, 1.5, 3, 4, 5.5, 6}, {0, 1.5, 3, 4.5, 6}, cubic},
  };
  for (const Case& c : cases) {
    Anyval* vx = column(c.x);
    Anyval* vy = column(sample(c.x, c.f));
    Anyval* b = call("bspline", {vx, vy, column(c.knots), num(c.degree)});
    const aMatrix* v = matrix_of(b);
    ASSERT_NE(v, nullptr) << error_of(b);
    ASSERT_EQ(v->rows(), 3);
    EXPECT_EQ(v->data.rvp[0], 4);
    EXPECT_NE(v->_flags & MATRIX_HAS_EMBEDDED, 0);
    const auto* C = reinterpret_cast<const aMatrix*>(embedded_value(v->data.rvp[1]));
    const auto* I = reinterpret_cast<const aMatrix*>(embedded_value(v->data.rvp[2]));
    ASSERT_TRUE(C != nullptr && I != nullptr);
    EXPECT_EQ(C->rows(), c.degree + 1);
    EXPECT_EQ(C->cols(), static_cast<int>(c.knots.size()) - 1);
    EXPECT_EQ(I->rows(), 2);
    EXPECT_NE(C->_flags & MATRIX_SHARED, 0);
    for (double x : {-0.5, 0.0, 0.3, 1.0, 2.2, 3.5, 4.9, 5.0, 5.5})
      EXPECT_NEAR(at(b, vx, vy, x), c.f(x), 1e-9) << "degree " << c.degree << " at " << x;
    const std::vector<double> got = elements(call("interp", {b, vx, vy, vx}));
    ASSERT_EQ(got.size(), c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(got[i], c.f(c.x[i]), 1e-9);
  }
}

TEST_F(Splines, BuildersReportTheirArgumentErrors) {
  Anyval* x5 = column({0, 1, 2, 3, 4});
  Anyval* y5 = column({1, 0, 2, 1, 3});
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("cspline", {column({0, 1}), column({1, 2})}), "too few elements", 0},
      {call("cspline", {column({0, 1, 1, 2}), column({1, 2, 3, 4})}), "must be increasing", 0},
      {call("cspline", {column({0, 1, 2}), column({1, 2, 3, 4})}), "unequal vector dimensions", 0},
      {call("cspline", {num(1), y5}), "must be array", 1},
      {call("cspline", {x5, num(1)}), "must be vector", 2},
      {call("cspline", {value(mat(3, 2, {0, 0, 1, 2, 2, 1})), value(mat(3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}))}),
       "must be ascending", 1},
      {call("cspline", {value(mat(3, 2, {0, 0, 1, 1, 2, 2})), value(mat(3, 4, std::vector<double>(12, 0.0)))}),
       "the number of columns must be equal to the number of rows of x coordinate matrix", 2},
      {call("cspline", {value(mat(3, 3, std::vector<double>(9, 0.0))), y5}), "input must be 1 or 2 dimensional", 0},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), num(2)}), "(not an error)", 0},
      {call("bspline", {x5, y5, column({0, 2, 4}), num(2)}), "incorrect number of interpolating points", 3},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), num(2.5)}), "must be integer", 4},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), num(0)}), "must be 1, 2 or 3", 4},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), num(4)}), "must be 1, 2 or 3", 4},
      {call("bspline", {x5, y5, column({0.5, 1, 3, 4}), num(2)}), "invalid interpolation points", 3},
      {call("bspline", {x5, y5, column({0}), num(2)}), "invalid number of knots", 3},
      {call("bspline", {x5, y5, column({0, 3, 1, 4}), num(2)}), "must be increasing", 3},
      {call("bspline", {x5, column({1, 2}), column({0, 1, 3, 4}), num(2)}), "unequal vector dimensions", 2},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), column({2})}), "non-scalar value", 4},
      {call("bspline", {x5, y5, column({0, 1, 3, 4}), num(2, 1)}), "must be real", 4},
      // Basis 3 (support from knot 1 on) vanishes at its own point 0.3.
      {call("bspline", {column({0, 0.1, 0.2, 0.3, 4}), y5, column({0, 1, 3, 4}), num(2)}),
       "invalid interpolation points", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(Splines, InterpChecksTheVectorsItReads) {
  Anyval* x5 = column({0, 1, 2, 3, 4});
  Anyval* y5 = column({1, 0, 2, 1, 3});
  Anyval* c5 = call("cspline", {x5, y5});
  Anyval* x6 = column({0, 1, 2, 3, 4, 5});
  Anyval* y6 = column({1, 0, 2, 1, 3, 2});
  std::vector<double> grid_coef(5 * 5 + 3, 0.0);
  Anyval* grid_x = value(mat(5, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  Anyval* grid_y = value(mat(5, 5, std::vector<double>(25, 1.0)));
  Anyval* grid_c = call("cspline", {grid_x, grid_y});
  // B-spline vectors with a number, a short interval matrix or unequal shapes inside.
  aMatrix* C = mat(3, 2, {1, 0, 0, 1, 0, 0});
  aMatrix* I = mat(2, 2, {0, 1, 1, 2});
  auto bvec = [&](const aMatrix* c, const aMatrix* i) {
    aMatrix* v = mat(3, 1, {4, 0, 0});
    if (c) v->data.rvp[1] = make_embedded(reinterpret_cast<const sAnyval*>(c));
    if (i) v->data.rvp[2] = make_embedded(reinterpret_cast<const sAnyval*>(i));
    v->_flags |= MATRIX_HAS_EMBEDDED;
    return value(v);
  };
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("interp", {column({2, 3, 0}), x5, y5, num(1)}), "invalid format", 0},
      {call("interp", {c5, x6, y6, num(1)}), "invalid format", 1},
      {call("interp", {c5, x5, y6, num(1)}), "unequal vector dimensions", 3},
      {call("interp", {column({0, 3, 2, 0}), column({1}), column({1}), num(1)}), "invalid format", 1},
      {call("interp", {column({0, 3, 7, 0, 0, 0, 0, 0}), x5, y5, num(1)}), "invalid format", 1},
      {call("interp", {c5, x5, y5, num(1, 1)}), "must be real scalar", 4},
      {call("interp", {c5, x5, y5, column({1, 2}, {0, 1})}), "must be real", 4},
      {call("interp", {c5, x5, y5, value(mat(1, 2, {1, 2}))}), "XfnMustBeScalarOrVector", 4},
      {call("interp", {grid_c, grid_x, grid_y, column({1, 2, 3})}), "must be 1 or 2 dimensional", 4},
      {call("interp", {grid_c, grid_x, grid_y, num(1)}), "must be vector", 4},
      {call("interp", {column(grid_coef), grid_x, value(mat(5, 4, std::vector<double>(20, 0.0))), column({1, 2})}),
       "y col unequal x row", 3},
      {call("interp_m", {grid_c, grid_x, grid_y, column({1, 2, 3})}), "Must Be Two Row Vector", 0},
      {call("interp_m", {grid_c, grid_x, grid_y, num(1)}), "must be array", 4},
      {call("interp_m", {c5, x5, y5, column({1, 2})}), "invalid format", 0},
      {call("interp_m", {column({2, 0, 0}), grid_x, grid_y, column({1, 2})}), "invalid format", 0},
      {call("interp", {bvec(nullptr, I), x5, y5, num(1)}), "bspline coefficient matrix error", 1},
      {call("interp", {bvec(C, nullptr), x5, y5, num(1)}), "bspline interval matrix error", 1},
      {call("interp", {bvec(C, mat(3, 2, {0, 1, 1, 2, 0, 0})), x5, y5, num(1)}), "bspline interval matrix error", 1},
      {call("interp", {bvec(C, mat(2, 1, {0, 1})), x5, y5, num(1)}), "invalid format", 1},
      {call("interp", {bvec(C, I), x5, y5, num(1.5)}), "(not an error)", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
  // x = 1.5 lies in the second interval: 0 + 1 * 1.5 + 0 * 1.5^2.
  EXPECT_DOUBLE_EQ(at(bvec(C, I), x5, y5, 1.5), 1.5);
}

TEST_F(Splines, InterpEvaluatesRegressionAndLoessVectorsToo) {
  const std::vector<double> xs{0, 1, 2, 3, 4, 5, 6, 7};
  auto f = [](double x) { return 1 + 0.5 * x - 0.25 * x * x; };
  Anyval* vx = column(xs);
  Anyval* vy = column(sample(xs, f));
  Anyval* r = call("regress", {vx, vy, num(2)});
  ASSERT_NE(matrix_of(r), nullptr) << error_of(r);
  EXPECT_NEAR(at(r, vx, vy, 2.5), f(2.5), 1e-12);
  Anyval* l = call("loess", {vx, vy, num(0.9)});
  ASSERT_NE(matrix_of(l), nullptr) << error_of(l);
  // A local quadratic fit reproduces a quadratic.
  EXPECT_NEAR(at(l, vx, vy, 3.3), f(3.3), 1e-9);
}

TEST_F(Splines, AnInterruptionStopsTheSplineSolver) {
  std::vector<double> xs(2000), ys(2000);
  for (int i = 0; i < 2000; ++i) {
    xs[i] = i;
    ys[i] = std::sin(i * 0.01);
  }
  engine.stop_after = 100;
  EXPECT_EQ(error_of(call("cspline", {column(xs), column(ys)})).key, "interrupted");
}

}  // namespace
}  // namespace stat_test
