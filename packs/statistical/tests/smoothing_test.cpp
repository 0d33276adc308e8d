// medsmooth, supsmooth, predict, linterp, lspline and pspline.
#include <cmath>

#include "statistical/interpolation.h"
#include "statistical/smoothing.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

class Smoothing : public StatTest {};

TEST_F(Smoothing, RunningMedians) {
  EXPECT_EQ(elements(call("medsmooth", {column({1, 9, 2, 8, 3}), num(3)})),
            (std::vector<double>{1, 2, 8, 3, 3}));
  // A window as long as the data: the ends kept, the median of all in the middle.
  EXPECT_EQ(elements(call("medsmooth", {column({5, 1, 4, 2, 3}), num(5)})),
            (std::vector<double>{5, 1, 3, 2, 3}));
  EXPECT_EQ(elements(call("medsmooth", {column({4, 2, 7}), num(1)})),
            (std::vector<double>{4, 2, 7}));
  struct Case {
    Anyval* n;
    const char* key;
    int argno;
  };
  const Case cases[] = {{num(4), "must be odd integer", 2},
                        {num(2.5), "must be integer", 2},
                        {num(0), "must be positive", 2},
                        {num(7), "window width must be less than the length of the vector", 0},
                        {column({3}), "non-scalar value", 2}};
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(call("medsmooth", {column({1, 2, 3, 4, 5}), c.n}));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
  }
  EXPECT_EQ(error_of(call("medsmooth", {column({1, 2}, {0, 1}), num(1)})).key, "must be real");
}

TEST_F(Smoothing, SuperSmootherOfALineIsTheLine) {
  std::vector<double> x, y;
  for (int i = 0; i < 40; ++i) {
    x.push_back(i * 0.7 + (i % 3) * 0.05);
    y.push_back(3 - 2 * x.back());
  }
  const std::vector<double> s = elements(call("supsmooth", {column(x), column(y)}));
  ASSERT_EQ(s.size(), y.size());
  for (size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(s[i], y[i], 1e-11);
}

TEST_F(Smoothing, SuperSmootherOfFewPointsStaysInsideItsArrays) {
  // Three points are returned as they are; four and five make the first window longer than
  // the data, which is bounded by the data.
  EXPECT_EQ(elements(call("supsmooth", {column({1, 2, 3}), column({5, 1, 4})})),
            (std::vector<double>{5, 1, 4}));
  for (int n : {4, 5, 6}) {
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      x.push_back(i);
      y.push_back(2 * i + 1);
    }
    const std::vector<double> s = elements(call("supsmooth", {column(x), column(y)}));
    ASSERT_EQ(s.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(s[i], y[i], 1e-12) << n;
  }
  EXPECT_EQ(error_of(call("supsmooth", {column({1, 1, 2, 3}), column({1, 2, 3, 4})})).key,
            "must be increasing");
  EXPECT_EQ(error_of(call("supsmooth", {column({1, 2, 3}), column({1, 2})})).key,
            "unequal vector dimensions");
}

TEST_F(Smoothing, SuperSmootherFollowsNoisyData) {
  std::vector<double> x, y;
  for (int i = 0; i < 200; ++i) {
    x.push_back(i / 20.0);
    y.push_back(std::sin(x.back()) + ((i * 7919) % 13 - 6) * 0.01);
  }
  const std::vector<double> s = elements(call("supsmooth", {column(x), column(y)}));
  double worst = 0;
  for (size_t i = 10; i + 10 < s.size(); ++i) worst = std::max(worst, std::fabs(s[i] - std::sin(x[i])));
  EXPECT_LT(worst, 0.05);
}

TEST_F(Smoothing, PredictExtendsARecurrence) {
  // A sine obeys x_k = 2 cos(0.3) x_{k-1} - x_{k-2}: two coefficients from 400 samples
  // continue it (Burg's estimates pull the roots slightly inside the unit circle).
  std::vector<double> v;
  for (int k = 0; k < 400; ++k) v.push_back(std::sin(0.3 * k + 0.1));
  const std::vector<double> p = elements(call("predict", {column(v), num(2), num(5)}));
  ASSERT_EQ(p.size(), 5u);
  for (int s = 0; s < 5; ++s) EXPECT_NEAR(p[s], std::sin(0.3 * (400 + s) + 0.1), 5e-3) << s;
  EXPECT_EQ(elements(call("predict", {column({5, 5, 5, 5}), num(2), num(6)})),
            std::vector<double>(6, 5.0));
  struct Case {
    Anyval* m;
    Anyval* n;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {num(4), num(2), "must be less than the number of data points", 2},
      {num(2), num(8000001), "need too large array to finish this operation", 0},
      {num(0), num(2), "must be positive integer", 2},
      {num(1.5), num(2), "must be integer", 2},
      {num(2), num(-1), "must be positive integer", 3},
      {column({1}), num(2), "must be scalar", 2},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(call("predict", {column({1, 2, 4, 3}), c.m, c.n}));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
  }
  EXPECT_EQ(elements(call("predict", {column({1, 2, 4, 3}), num(1), num(8000000)})).size(),
            8000000u);
  EXPECT_EQ(error_of(call("predict", {column({1, 2}, {0, 1}), num(1), num(1)})).key, "must be real");
}

TEST_F(Smoothing, LinterpInterpolatesAndExtrapolatesAlongTheEndSegments) {
  Anyval* vx = column({0, 1, 3});
  Anyval* vy = column({1, 3, 2});
  EXPECT_EQ(real_of(call("linterp", {vx, vy, num(0.5)})), 2);
  EXPECT_EQ(real_of(call("linterp", {vx, vy, num(1)})), 3);
  EXPECT_EQ(real_of(call("linterp", {vx, vy, num(3)})), 2);
  EXPECT_EQ(real_of(call("linterp", {vx, vy, num(-1)})), -1);
  EXPECT_EQ(real_of(call("linterp", {vx, vy, num(5)})), 1);
  Anyval* v = call("linterp", {vx, vy, column({0.5, 2})});
  EXPECT_EQ(elements(v), (std::vector<double>{2, 2.5}));
  ASSERT_NE(matrix_of(v), nullptr);
  EXPECT_NE(matrix_of(v)->data.ivp, nullptr);  // an all-zero imaginary plane
  Anyval* c = call("linterp", {vx, column({1, 3, 2}, {0, 2, 0}), num(0.5)});
  EXPECT_EQ(real_of(c), 2);
  EXPECT_EQ(imag_of(c), 1);
  EXPECT_EQ(real_of(call("linterp", {column({2}), column({7}), num(5)})), 7);
  EXPECT_EQ(error_of(call("linterp", {column({1, 1, 2}), column({1, 2, 3}), num(1)})).key,
            "must be increasing");
  const ErrorInfo row = error_of(call("linterp", {vx, vy, ts::testing::value(mat(1, 2, {1, 2}))}));
  EXPECT_EQ(row.key, "must be vector");
  EXPECT_EQ(row.argno, 3);
  EXPECT_EQ(error_of(call("linterp", {vx, column({1, 2}), num(1)})).key, "array size mismatch");
}

TEST_F(Smoothing, SplineVectorsDifferOnlyInTheirEnds) {
  Anyval* vx = column({0, 1, 2.5, 3, 4.5});
  Anyval* vy = column({1, 0, 2, 1, 3});
  const std::vector<double> l = elements(call("lspline", {vx, vy}));
  const std::vector<double> p = elements(call("pspline", {vx, vy}));
  ASSERT_EQ(l.size(), 8u);
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ((std::vector<double>{l[0], l[1], l[2]}), (std::vector<double>{0, 3, 0}));
  EXPECT_EQ((std::vector<double>{p[0], p[1], p[2]}), (std::vector<double>{0, 3, 1}));
  EXPECT_EQ(l[3], 0);
  EXPECT_EQ(l[7], 0);
  EXPECT_EQ(p[3], p[4]);
  EXPECT_EQ(p[7], p[6]);
  // The second derivatives make the spline's first derivative continuous at the interior knots.
  const std::vector<double> x = elements(vx), y = elements(vy);
  for (const std::vector<double>* v : {&l, &p}) {
    const double* M = v->data() + 3;
    for (int i = 1; i <= 3; ++i) {
      const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
      const double left = (y[i] - y[i - 1]) / h0 + h0 * (2 * M[i] + M[i - 1]) / 6;
      const double right = (y[i + 1] - y[i]) / h1 - h1 * (2 * M[i] + M[i + 1]) / 6;
      EXPECT_NEAR(left, right, 1e-13) << i;
    }
  }
  EXPECT_EQ(error_of(call("lspline", {column({0, 1}), column({1, 2})})).key, "too few elements");
  EXPECT_EQ(error_of(call("lspline", {column({0, 1, 1}), column({1, 2, 3})})).key,
            "must be increasing");
  EXPECT_EQ(error_of(call("pspline", {column({0, 1, 2}), column({1, 2})})).key,
            "unequal vector dimensions");
}

TEST_F(Smoothing, GridSplinesCheckTheirAxes) {
  Anyval* axes = ts::testing::value(mat(3, 2, {0, 0, 1, 2, 2, 1}));
  Anyval* z = ts::testing::value(mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const ErrorInfo e = error_of(call("lspline", {axes, z}));
  EXPECT_EQ(e.key, "must be ascending");
  EXPECT_EQ(e.argno, 1);
  Anyval* good = ts::testing::value(mat(3, 2, {0, 0, 1, 2, 2, 3}));
  EXPECT_EQ(elements(call("lspline", {good, z})).size(), 12u);
  const ErrorInfo cols = error_of(call("lspline", {good, ts::testing::value(mat(3, 4, std::vector<double>(12, 1)))}));
  EXPECT_EQ(cols.key, "the number of columns must be equal to the number of rows of x coordinate matrix");
  EXPECT_EQ(cols.argno, 2);
  EXPECT_EQ(error_of(call("lspline", {ts::testing::value(mat(3, 3, std::vector<double>(9, 1))), z})).key,
            "input must be 1 or 2 dimensional");
}

}  // namespace
}  // namespace stat_test
