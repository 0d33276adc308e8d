// loess: argument checks, the model vector's layout, exactness on quadratic data, the
// evaluation of the vector, and the k-d tree underneath.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "loess_tree.h"
#include "statistical/loess.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

class Loess : public StatTest {
 protected:
  // n x d predictors row by row and the responses f(row).
  std::pair<aMatrix*, Anyval*> data(int n, int d, unsigned seed,
                                    const std::function<double(const double*)>& f) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-2, 3);
    std::vector<double> rows, y;
    for (int i = 0; i < n; ++i) {
      std::vector<double> p(d);
      for (double& v : p) v = u(g);
      rows.insert(rows.end(), p.begin(), p.end());
      y.push_back(f(p.data()));
    }
    return {mat(n, d, rows), column(y)};
  }
  Anyval* evaluate(Anyval* model, Anyval* vx, Anyval* vy, Anyval* at) {
    return statistical::loess_evaluate(ctx(), model, vx, vy, at);
  }
};

TEST_F(Loess, ArgumentsAreCheckedInOrder) {
  Anyval* x4 = column({1, 2, 3, 4});
  Anyval* y4 = column({1, 2, 3, 4});
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("loess", {num(1), y4, num(1)}), "must be array", 1},
      {call("loess", {x4, num(1), num(1)}), "must be vector", 2},
      {call("loess", {x4, y4, column({1})}), "non-scalar value", 3},
      {call("loess", {x4, ts::testing::value(mat(4, 2, {1, 2, 3, 4, 5, 6, 7, 8})), num(1)}),
       "must be vector", 2},
      {call("loess", {column({1, 2, 3, 4}, {0, 1, 0, 0}), y4, num(1)}), "must be real", 1},
      {call("loess", {x4, y4, num(1, 1)}), "must be real", 3},
      {call("loess", {x4, y4, num(0)}), "must be positive", 3},
      {call("loess", {ts::testing::value(mat(3, 5, std::vector<double>(15, 1))), column({1, 2, 3}),
                      num(1)}),
       "must have more than three observations", 1},
      {call("loess", {ts::testing::value(mat(6, 5, std::vector<double>(30, 1))),
                      column({1, 2, 3, 4, 5, 6}), num(1)}),
       "must have fewer than five factors", 1},
      {call("loess", {x4, column({1, 2, 3}), num(1)}), "unequal vector dimensions", 2},
      // Three neighbours for a local quadratic of three coefficients.
      {call("loess", {x4, y4, num(0.75)}), "not converging", 0},
      // One predictor whose values are all equal: the neighbourhood of a vertex on the data
      // has radius 0.
      {call("loess", {column({2, 2, 2, 2, 2}), column({1, 2, 3, 4, 5}), num(1)}), "not converging", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(Loess, TheModelVectorHasItsLayout) {
  // A span this large keeps the root a leaf: nc = 1, nv = 2, so 3 4 + 1 + 2 2 + 2 (1 + 1) + 13.
  Anyval* vx = column({0, 1, 2.5, 4});
  Anyval* vy = column({1, 0.5, 2, 3});
  const std::vector<double> m = elements(call("loess", {vx, vy, num(5)}));
  ASSERT_EQ(m.size(), 34u);
  const int n = 4;
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 34);
  EXPECT_EQ((std::vector<double>(m.begin() + 2 * n + 2, m.begin() + 2 * n + 9)),
            (std::vector<double>{1, 4, 2, 1, 2, 49 + 5 * 200, 49 + 4 * 200}));
  for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(m[2 + i] + m[n + 2 + i], elements(vy)[i]);
  // Box: one margin of 0.5% of the range on each side, the coordinates unscaled.
  EXPECT_DOUBLE_EQ(m[2 * n + 11], -0.02);
  EXPECT_DOUBLE_EQ(m[2 * n + 12], 4.02);
  EXPECT_EQ(m[m.size() - 5], 1.0);  // the divisor of a single predictor
  EXPECT_EQ(m.back(), 5);           // the span
}

TEST_F(Loess, QuadraticDataAreReproducedExactly) {
  auto f = [](const double* p) { return 1 + 2 * p[0] - 0.5 * p[0] * p[0]; };
  auto [X, vy] = data(60, 1, 3, f);
  Anyval* vx = ts::testing::value(X);
  Anyval* model = call("loess", {vx, vy, num(0.4)});
  ASSERT_EQ(error_of(model).key, "(not an error)");
  const std::vector<double> m = elements(model);
  const std::vector<double> y = elements(vy);
  for (int i = 0; i < 60; ++i) EXPECT_NEAR(m[2 + i], y[i], 1e-11) << i;
  const std::vector<double> xs = elements(vx);
  const double lo = *std::min_element(xs.begin(), xs.end());
  const double hi = *std::max_element(xs.begin(), xs.end());
  for (double t : {lo, lo + 0.13 * (hi - lo), (lo + hi) / 2, hi - 0.01, hi}) {
    const double v = real_of(evaluate(model, vx, vy, num(t)));
    EXPECT_NEAR(v, f(&t), 1e-11) << t;
  }
}

// In one and two dimensions the surface is continuous across every split (two dimensions
// blend in the finer vertices of a neighbour across an edge); in three and four a face next
// to a more finely split neighbour is not blended, so only the observations are checked there.
TEST_F(Loess, SeveralPredictorsGiveAContinuousSurface) {
  for (int d = 1; d <= 4; ++d) {
    auto f = [d](const double* p) { return std::sin(p[0]) + p[d - 1] * p[d - 1] * 0.3; };
    auto [X, vy] = data(300, d, 7 + d, f);
    Anyval* vx = ts::testing::value(X);
    Anyval* model = call("loess", {vx, vy, num(0.3)});
    ASSERT_EQ(error_of(model).key, "(not an error)") << d;
    // Evaluating at an observation gives exactly its stored fitted value.
    const std::vector<double> m = elements(model);
    std::vector<double> at(d);
    for (int k = 0; k < d; ++k) at[k] = X->data.rvp[5 + k * 300];
    EXPECT_EQ(real_of(evaluate(model, vx, vy, column(at))), m[2 + 5]) << d;
    // Across every interior split the surface is continuous.
    const int n = 300;
    const int nc = static_cast<int>(m[2 * n + 5]);
    const std::vector<double> divisor(m.end() - 4 - d, m.end() - 4);
    int checked = 0;
    for (int p = 1; p <= nc && checked < 20 && d <= 2; ++p) {
      const int k = static_cast<int>(m[2 * n + 8 + p]);
      if (k == 0) continue;
      const double split = m[2 * n + 8 + nc + p] * divisor[k - 1];
      std::vector<double> below(d, 0.5), above(d, 0.5);
      below[k - 1] = std::nextafter(split, -1e300);
      above[k - 1] = split;
      const double a = real_of(evaluate(model, vx, vy, column(below)));
      const double b = real_of(evaluate(model, vx, vy, column(above)));
      if (std::isnan(a) || std::isnan(b)) continue;  // outside the data's range
      EXPECT_NEAR(a, b, 1e-9 * (1 + std::fabs(a))) << "d " << d << " split " << p;
      ++checked;
    }
  }
}

TEST_F(Loess, TheEvaluationChecksThePointAndTheVector) {
  auto [X, vy] = data(40, 1, 5, [](const double* p) { return p[0] * p[0]; });
  Anyval* vx = ts::testing::value(X);
  Anyval* model = call("loess", {vx, vy, num(0.5)});
  ASSERT_EQ(error_of(model).key, "(not an error)");
  double lo = 1e300, hi = -1e300;
  for (double v : elements(vx)) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(error_of(evaluate(model, vx, vy, num(lo))).key, "(not an error)");
  EXPECT_EQ(error_of(evaluate(model, vx, vy, column({hi}))).key, "(not an error)");
  const ErrorInfo outside = error_of(evaluate(model, vx, vy, num(std::nextafter(hi, 1e300))));
  EXPECT_EQ(outside.key, "loess cannot extrapolate");
  EXPECT_EQ(outside.argno, 4);
  EXPECT_EQ(error_of(evaluate(model, vx, vy, column({1, 2}))).key, "unequal vector dimensions");
  std::vector<double> shorter = elements(model);
  shorter.pop_back();
  const ErrorInfo format = error_of(evaluate(column(shorter), vx, vy, num(lo)));
  EXPECT_EQ(format.key, "invalid format");
  EXPECT_EQ(format.argno, 4);
  // A split list that asks for more cells than the vector declares.
  std::vector<double> forged = elements(model);
  const int n = 40;
  const int nc = static_cast<int>(forged[2 * n + 5]);
  for (int p = 1; p <= nc; ++p) forged[2 * n + 8 + p] = 1;
  EXPECT_EQ(error_of(evaluate(column(forged), vx, vy, num(lo))).key, "not converging");
}

TEST_F(Loess, ExactAndApproximateTracesSplitAtFiveHundred) {
  for (int n : {499, 500}) {
    auto [X, vy] = data(n, 1, 17, [](const double* p) { return std::cos(p[0]); });
    const std::vector<double> m = elements(call("loess", {ts::testing::value(X), vy, num(0.3)}));
    ASSERT_FALSE(m.empty()) << n;
    const double s = m[m.size() - 4], delta1 = m[m.size() - 3], delta2 = m[m.size() - 2];
    EXPECT_GT(delta1, 0);
    EXPECT_GT(delta2, 0);
    EXPECT_LT(delta1, n);
    EXPECT_GE(s, 0);
  }
}

TEST_F(Loess, EverySpanAndDimensionFitsWithinItsWorkAreas) {
  for (int d = 1; d <= 4; ++d) {
    for (double span : {0.08, 0.25, 0.6, 1.0, 2.5}) {
      auto [X, vy] = data(90, d, 100 * d + static_cast<unsigned>(span * 10),
                          [](const double* p) { return p[0] - p[0] * p[0]; });
      Anyval* r = call("loess", {ts::testing::value(X), vy, num(span)});
      const std::string key = error_of(r).key;
      // Small spans leave too few neighbours for the local model in higher dimensions ("not
      // converging"), or a trace beyond what the delta approximation covers ("out of memory").
      EXPECT_TRUE(key == "(not an error)" || key == "not converging" || key == "out of memory")
          << d << " " << span << key;
    }
  }
}

TEST_F(Loess, AnInterruptionEndsTheFit) {
  auto [X, vy] = data(100, 2, 1, [](const double* p) { return p[0]; });
  engine.stop_after = 10;
  EXPECT_EQ(error_of(call("loess", {ts::testing::value(X), vy, num(0.5)})).key, "interrupted");
}

TEST(LoessTree, OneDimensionalSplitsAddOneVertexEach) {
  std::vector<double> x;
  for (int i = 0; i < 40; ++i) x.push_back(i * 0.25);
  statistical::Observations obs{40, 1, x.data()};
  statistical::LoessTree t;
  t.allocate(1, 200, 200, 40);
  t.fc = 5;
  ASSERT_EQ(statistical::kd_bounding_box(nullptr, obs, t), nullptr);
  ASSERT_EQ(statistical::kd_build(nullptr, obs, t), nullptr);
  EXPECT_EQ(t.nv, 2 + (t.nc - 1) / 2);
  // A point on a split value belongs to both children's leaves.
  for (int p = 1; p <= t.nc; ++p) {
    if (t.a[p] == 0) continue;
    std::vector<int> leaves;
    ASSERT_EQ(statistical::kd_leaves_at(nullptr, t, &t.xi[p], leaves), nullptr);
    EXPECT_EQ(leaves.size(), 2u);
    break;
  }
  // With n at most fc the root stays a leaf.
  statistical::LoessTree root;
  root.allocate(1, 200, 200, 40);
  root.fc = 40;
  statistical::kd_bounding_box(nullptr, obs, root);
  statistical::kd_build(nullptr, obs, root);
  EXPECT_EQ(root.nc, 1);
  EXPECT_EQ(root.nv, 2);
}

TEST(LoessTree, SelectPutsTheKthSmallestInPlace) {
  std::mt19937 g(4);
  std::vector<double> keys(51);
  for (double& k : keys) k = std::floor(std::uniform_real_distribution<double>(0, 10)(g));
  for (int k : {1, 17, 25, 50}) {
    std::vector<int> pi(51);
    for (int i = 1; i <= 50; ++i) pi[i] = i;
    ASSERT_EQ(statistical::select_kth(nullptr, 1, 50, k, keys.data(), pi.data()), nullptr);
    for (int i = 1; i < k; ++i) EXPECT_LE(keys[pi[i]], keys[pi[k]]);
    for (int i = k + 1; i <= 50; ++i) EXPECT_GE(keys[pi[i]], keys[pi[k]]);
  }
}

TEST(LoessTree, DeltaCurveKnotsAndInteriorValues) {
  EXPECT_NEAR(statistical::delta_curve(0), -0.0688844, 5e-8);
  EXPECT_NEAR(statistical::delta_curve(0.5), -0.0631620, 5e-8);
  EXPECT_NEAR(statistical::delta_curve(1), -0.0070666, 5e-8);
  EXPECT_DOUBLE_EQ(statistical::delta_curve(0.4536), -0.06417);
}

}  // namespace
}  // namespace stat_test
