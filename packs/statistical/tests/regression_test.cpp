// regress, its evaluators and Newregress; the linear least-squares solver by singular value
// decomposition.
#include <cmath>

#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_fixture.h"
#include "testsupport/value_text.h"

namespace stat_test {
namespace {

class Regression : public StatTest {
 protected:
  // An n x 1 column of x and y = sum c_j x^j.
  std::pair<Anyval*, Anyval*> polynomial_data(const std::vector<double>& xs,
                                              const std::vector<double>& c) {
    std::vector<double> ys;
    for (double x : xs) {
      long double y = 0, p = 1;
      for (double cj : c) {
        y += cj * p;
        p *= x;
      }
      ys.push_back(static_cast<double>(y));
    }
    return {column(xs), column(ys)};
  }
};

TEST_F(Regression, MonomialOrderFollowsTheRecursiveRule) {
  using E = std::vector<std::vector<int>>;
  EXPECT_EQ(statistical::monomial_exponents(1, 3), (E{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(statistical::monomial_exponents(3, 1), (E{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
  // x1 x2, x2^2, x2, 1, x1, x1^2
  EXPECT_EQ(statistical::monomial_exponents(2, 2),
            (E{{1, 1}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}));
  // x1 x2^2, x2^3, x2^2, x2, x1 x2, x1^2 x2, 1, x1, x1^2, x1^3
  EXPECT_EQ(statistical::monomial_exponents(2, 3),
            (E{{1, 2}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(statistical::monomial_count(4, 3), 35);
}

TEST_F(Regression, ExactPolynomialsComeBackExactly) {
  {
    auto [x, y] = polynomial_data({1, 2, 3}, {0, 0, 1});
    const std::vector<double> r = elements(call("regress", {x, y, num(2)}));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2]}), (std::vector<double>{3, 3, 2}));
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(r[3 + j], j == 2 ? 1 : 0, 64 * EPS * 9);
  }
  // Degree 5 with small coefficients on points about 0: a well-conditioned basis.
  std::vector<double> xs;
  for (int i = -10; i <= 10; ++i) xs.push_back(i / 5.0);
  const std::vector<double> c{1, -2, 0.5, 3, -0.25, 0.125};
  auto [x, y] = polynomial_data(xs, c);
  const std::vector<double> r = elements(call("regress", {x, y, num(5)}));
  ASSERT_EQ(r.size(), 9u);
  // The basis matrix's condition number here is about 1e2.
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(r[3 + j], c[j], 1e4 * EPS) << j;
}

TEST_F(Regression, TwoVariablesInMonomialOrder) {
  // z = 1 + 2 x + 3 y + 4 x y + 5 x^2 - y^2 on a grid of 3 x 4 points.
  std::vector<double> grid, z;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      const double x = i, y = j;
      grid.push_back(x);
      grid.push_back(y);
      z.push_back(1 + 2 * x + 3 * y + 4 * x * y + 5 * x * x - y * y);
    }
  Anyval* Mx = ts::testing::value(mat(12, 2, grid));
  const std::vector<double> r = elements(call("regress", {Mx, column(z), num(2)}));
  ASSERT_EQ(r.size(), 9u);
  const double expected[] = {4, -1, 3, 1, 2, 5};  // x y, y^2, y, 1, x, x^2
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(r[3 + j], expected[j], 1e-12) << j;
  // interp's evaluation of the vector at a point of two coordinates.
  Anyval* value = statistical::regress_eval(ctx(), call("regress", {Mx, column(z), num(2)}), Mx,
                                            column(z), column({0.5, 1.5}));
  EXPECT_NEAR(real_of(value), 1 + 1 + 4.5 + 3 + 1.25 - 2.25, 1e-12);
}

// NIST's Wampler1 and Wampler2 (StRD linear regression, exact coefficients): degree 5 on
// x = 0 .. 20, y = sum c_j x^j with c_j = 1, and with c_j = 10^-j. The 2-norm condition number
// of their 21 x 6 basis matrix is 6.3989e6 (its normal matrix's extreme eigenvalues by power
// iteration in exact rational arithmetic); the coefficients are held to a few eps times it,
// norm-wise.
TEST_F(Regression, WamplerCoefficientsWithinTheConditioning) {
  constexpr double BASIS_CONDITION = 6.3989e6;
  std::vector<double> xs;
  for (int i = 0; i <= 20; ++i) xs.push_back(i);
  const std::vector<double> sets[] = {{1, 1, 1, 1, 1, 1}, {1, 0.1, 0.01, 0.001, 1e-4, 1e-5}};
  for (const std::vector<double>& c : sets) {
    auto [x, y] = polynomial_data(xs, c);
    const std::vector<double> r = elements(call("regress", {x, y, num(5)}));
    ASSERT_EQ(r.size(), 9u);
    double error = 0, norm = 0;
    for (int j = 0; j < 6; ++j) {
      error += (r[3 + j] - c[j]) * (r[3 + j] - c[j]);
      norm += c[j] * c[j];
    }
    EXPECT_LE(std::sqrt(error / norm), 8 * EPS * BASIS_CONDITION) << c[1];
  }
}

// The classic hard case: a degree-5 polynomial on abscissas far from zero (Wampler-like,
// x = 1000 .. 1020). The monomial basis is so ill-conditioned that the solver drops the
// directions below 1e-15 of the largest singular value and answers the minimum-norm fit: its
// coefficients are not the generating ones, but its values at the data are, to the
// conditioning of the values themselves.
TEST_F(Regression, HighDegreeFarFromZeroFitsTheValues) {
  std::vector<double> xs;
  for (int i = 0; i <= 20; ++i) xs.push_back(1000 + i);
  const std::vector<double> c{1, 1, 1, 1, 1, 1};
  auto [x, y] = polynomial_data(xs, c);
  Anyval* R = call("regress", {x, y, num(5)});
  ASSERT_EQ(error_of(R).key, "(not an error)");
  const std::vector<double> ys = elements(y);
  double worst = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double v = real_of(statistical::regress_eval(ctx(), R, x, y, num(xs[i])));
    worst = std::max(worst, std::fabs(v - ys[i]) / ys[i]);
  }
  // Values near 1e15 from terms up to 1e15: a relative error of a few thousand eps, the
  // sizes of the dropped singular directions.
  EXPECT_LT(worst, 1e-9);
}

TEST_F(Regression, ArgumentsAreCheckedInOrder) {
  Anyval* x = column({1, 2, 3, 4, 5});
  Anyval* y = column({1, 4, 9, 16, 25});
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("regress", {num(1), y, num(2)}), "must be array", 1},
      {call("regress", {x, num(1), num(2)}), "must be array", 2},
      {call("regress", {x, y, column({2})}), "non-scalar value", 3},
      {call("regress", {x, column({1, 2, 3, 4, 5}, {0, 1, 0, 0, 0}), num(2)}), "must be real", 2},
      {call("regress", {x, y, num(2.5)}), "must be integer", 3},
      {call("regress", {x, column({1, 2}), num(2)}), "unequal vector dimensions", 2},
      {call("regress", {x, y, num(0)}), "must be positive", 3},
      {call("regress", {ts::testing::value(mat(5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1})), y, num(2)}),
       "need more data points than parameters", 2},
      {call("regress", {x, y, num(1e9)}), "need more data points than parameters", 2},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(Regression, EvaluatorsRefuseMalformedVectors) {
  Anyval* x = column({1, 2, 3});
  Anyval* y = column({1, 4, 9});
  auto eval = [&](std::vector<double> R, Anyval* at) {
    return error_of(statistical::regress_eval(ctx(), column(R), x, y, at));
  };
  EXPECT_EQ(eval({3, 3, -2, 0, 0, 1}, num(1)).key, "invalid format");
  EXPECT_EQ(eval({3, 3.5, 2, 0, 0, 1}, num(1)).key, "invalid format");
  EXPECT_EQ(eval({3, 3, 2, 0, 0}, num(1)).key, "unequal vector dimensions");
  EXPECT_EQ(eval({3, 3, 4, 0, 0, 1, 0, 0}, num(1)).key,
            "need more data points than the degree of polynomial");
  EXPECT_EQ(eval({3, 3, 2, 0, 0, 1}, num(1, 1)).key, "must be real");
  EXPECT_EQ(eval({3, 3, 2, 0, 0, 1}, column({1, 2})).key, "unequal vector dimensions");
  EXPECT_EQ(eval({3, 3, 2, 0, 0, 1}, as_any(aString::mk(gc(), "x"))).key, "must be real scalar");
  EXPECT_EQ(real_of(statistical::regress_eval(ctx(), column({3, 3, 2, 0, 0, 1}), x, y, num(4))), 16);
  EXPECT_EQ(real_of(statistical::regress_eval_vector(ctx(), column({3, 3, 2, 0, 0, 1}), x, y,
                                                     column({5}))),
            25);
}

TEST_F(Regression, NewregressCompilesTheFittedPolynomial) {
  std::string source;
  engine.compile = [&](sAnyval* form) -> sAnyval* {
    source = ts::testing::show(form);
    return reinterpret_cast<sAnyval*>(engine.lambda(1, [](ItsAllocator*, std::span<Anyval* const>) -> Anyval* {
      return nullptr;
    }));
  };
  Anyval* f = call("Newregress", {column({0, 1, 2}), column({1, 2, 5}), num(2)});
  EXPECT_EQ(f->type, Lam);
  // (-lambda (x) (-plus (-plus t0 t1) t2)) with tj = (-mult cj (-POWER x j)).
  EXPECT_EQ(source.rfind("(-lambda (x) (-plus (-plus (-mult ", 0), 0u) << source;
  EXPECT_NE(source.find("(-POWER x 2)"), std::string::npos) << source;
  // Two variables: a function of (x, y).
  std::vector<double> grid, z;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      grid.push_back(i);
      grid.push_back(j);
      z.push_back(i + 2 * j);
    }
  call("Newregress", {ts::testing::value(mat(9, 2, grid)), column(z), num(1)});
  EXPECT_EQ(source.rfind("(-lambda (x y) ", 0), 0u) << source;
  EXPECT_EQ(error_of(call("Newregress", {column({1, 2}), column({1, 2}), num(2)})).key,
            "need more data points than parameters");
}

TEST_F(Regression, SvdFitGivesTheMinimumNormSolutionForCollinearBases) {
  // Basis (1, x, 2x): the last two are collinear; the fit of y = 3x spreads the slope as
  // the minimum-norm solution a2 + 2 a3 = 3 with a3 = 2 a2.
  auto basis = [](XfnCallContext*, void*, double x, double* afunc, int) -> aError* {
    afunc[1] = 1;
    afunc[2] = x;
    afunc[3] = 2 * x;
    return nullptr;
  };
  std::vector<double> x{0, 1, 2, 3, 4}, y{0, 0, 3, 6, 9, 12}, sig(6, 1.0), a(4, 0.0), w(4, 0.0);
  x.insert(x.begin(), 0);
  statistical::Matrix1 u(5, 3), v(3, 3);
  double chisq = -1;
  ASSERT_EQ(statistical::svd_fit(ctx(), nullptr, x.data(), y.data(), sig.data(), 5, a.data(), 3,
                                 u.rows(), v.rows(), w.data(), &chisq, basis),
            nullptr);
  EXPECT_NEAR(a[1], 0, 1e-13);
  EXPECT_NEAR(a[2], 0.6, 1e-13);
  EXPECT_NEAR(a[3], 1.2, 1e-13);
  EXPECT_NEAR(chisq, 0, 1e-20);
  // Interrupted during the decomposition.
  engine.stop_after = 2;
  statistical::Matrix1 u2(5, 3), v2(3, 3);
  EXPECT_EQ(error_of(statistical::svd_fit(ctx(), nullptr, x.data(), y.data(), sig.data(), 5,
                                          a.data(), 3, u2.rows(), v2.rows(), w.data(), &chisq,
                                          basis))
                .key,
            "interrupted");
}

TEST_F(Regression, SvdDecomposeReconstructsWideAndHugeMatrices) {
  // Fewer rows than columns, and elements whose squares are beyond the double range: U (the
  // given rows), w and V still give A back.
  const std::vector<std::vector<double>> cases[] = {
      {{1, 2, 3}, {4, 5, 6.5}},
      {{3e200, -1e200}, {1e200, 2e200}, {-2e200, 5e199}, {1e200, 1e200}},
  };
  for (const auto& rows : cases) {
    const int m = static_cast<int>(rows.size());
    const int n = static_cast<int>(rows[0].size());
    statistical::Matrix1 u(m, n), v(n, n);
    std::vector<double> w(n + 1, 0.0);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) u.rows()[i + 1][j + 1] = rows[i][j];
    ASSERT_EQ(statistical::svd_decompose(ctx(), u.rows(), m, n, w.data(), v.rows()), nullptr);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += u.rows()[i + 1][k] * w[k] * v.rows()[j + 1][k];
        EXPECT_NEAR(sum / rows[i][j], 1.0, 1e-14) << m << " " << i << " " << j;
      }
  }
}

TEST_F(Regression, LinfitBasisTakesNumbersAndVectors) {
  double afunc[4] = {};
  aLambda* vec = engine.lambda(1, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    const double x = real_of(a[0]);
    return column({1, x, x * x});
  });
  ASSERT_EQ(statistical::linfit_basis(ctx(), vec, 3, afunc, 3), nullptr);
  EXPECT_EQ(afunc[3], 9);
  aLambda* text = engine.lambda(1, [](ItsAllocator* gc, std::span<Anyval* const>) -> Anyval* {
    return as_any(aString::mk(gc, "no"));
  });
  EXPECT_EQ(error_of(statistical::linfit_basis(ctx(), text, 3, afunc, 1)).key,
            "argument function error");
  EXPECT_EQ(error_of(statistical::linfit_basis(ctx(), vec, 3, afunc, 4)).key,
            "argument function error");
}

}  // namespace
}  // namespace stat_test
