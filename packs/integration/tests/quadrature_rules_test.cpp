// The building blocks of the adaptive quadratures: the two Kronrod rules, the error-list
// orderings, the epsilon algorithm and the two drivers called directly.
#include <cmath>
#include <set>
#include <vector>

#include "integration_fixture.h"
#include "quadrature.h"

namespace integration_test {
namespace {

using namespace integration;

// A real integrand of plain C++: records the points and can fail at chosen ones.
class PlainIntegrand final : public double_to_double_func {
 public:
  explicit PlainIntegrand(std::function<double(double)> f) : f_(std::move(f)) {}
  double evaluate(const double& x) override {
    points.push_back(x);
    return f_(x);
  }
  bool failed() override { return fail_after >= 0 && static_cast<int>(points.size()) > fail_after; }
  std::vector<double> points;
  int fail_after = -1;  // fails from that many evaluations on

 private:
  std::function<double(double)> f_;
};

using QuadratureRules = IntegrationTest;

TEST_F(QuadratureRules, Kronrod21CountsErrorValuesAsZeroWithTheLargestError) {
  int calls = 0;
  double_to_cplx_lambda one_bad(&ctx_, lambda([&](double x) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(++calls == 5 ? error("bad") : number(x * x, 0));
  }));
  DCOMPLEX result{}, abserr{}, resabs{}, resasc{};
  ASSERT_EQ(kronrod21_complex(one_bad, 0, 1, result, abserr, resabs, resasc), nullptr);
  EXPECT_EQ(calls, 21);
  EXPECT_TRUE(std::isfinite(result.r));
  EXPECT_EQ(abserr.r, LARGEST);
  EXPECT_EQ(abserr.i, 0.0);

  double_to_cplx_lambda all_bad(&ctx_, lambda([this](double) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(error("everywhere"));
  }));
  EXPECT_STREQ(kronrod21_complex(all_bad, 0, 1, result, abserr, resabs, resasc), "everywhere");

  int seen = 0;
  double_to_cplx_lambda stringy(&ctx_, lambda([&](double x) -> sAnyval* {
    ++seen;
    if (seen == 3) return reinterpret_cast<sAnyval*>(aString::mk(gc_, "s"));
    return reinterpret_cast<sAnyval*>(number(x));
  }));
  EXPECT_STREQ(kronrod21_complex(stringy, 0, 1, result, abserr, resabs, resasc),
               "non-scalar value");
  EXPECT_EQ(seen, 3);
}

TEST_F(QuadratureRules, Kronrod21TakesTheLargerPartOfTheError) {
  DCOMPLEX result{}, abserr{}, resabs{}, resasc{};
  double_to_cplx_lambda real_only(&ctx_, integrand([](double x) { return cplx(std::exp(x)); }));
  ASSERT_EQ(kronrod21_complex(real_only, 0, 1, result, abserr, resabs, resasc), nullptr);
  EXPECT_EQ(result.i, 0.0);
  EXPECT_EQ(resabs.i, 0.0);
  EXPECT_EQ(resasc.i, 0.0);
  EXPECT_NEAR(result.r, std::exp(1.0) - 1, 4 * EPS);

  DCOMPLEX smooth_err{};
  double_to_cplx_lambda smooth(&ctx_, integrand([](double x) { return cplx(std::exp(x)); }));
  kronrod21_complex(smooth, 0, 1, result, smooth_err, resabs, resasc);
  double_to_cplx_lambda rough(&ctx_, integrand([](double x) {
    return cplx(std::exp(x), std::fabs(x - 0.3));
  }));
  ASSERT_EQ(kronrod21_complex(rough, 0, 1, result, abserr, resabs, resasc), nullptr);
  EXPECT_GT(abserr.r, 1e3 * smooth_err.r);  // the kink of the imaginary part decides
}

TEST_F(QuadratureRules, QagsBoundsAndInputChecks) {
  int calls = 0;
  double_to_cplx_lambda f(&ctx_, lambda([&](double) -> sAnyval* {
    ++calls;
    return reinterpret_cast<sAnyval*>(number(0));
  }));
  DCOMPLEX result{}, abserr{};
  int neval = -1;
  EXPECT_STREQ(qags_complex(f, 2e307, 1, 1e-3, 1e-3, 10, 10, result, abserr, neval),
               "infinite bounds");
  EXPECT_STREQ(qags_complex(f, 0, 1, 1e-3, 1e-3, 0, 10, result, abserr, neval), "input error");
  EXPECT_STREQ(qags_complex(f, 0, 1, 1e-3, 1e-3, 10, 2, result, abserr, neval),
               "bad epsilon table");
  EXPECT_STREQ(qags_complex(f, 0, 1, -1, -1, 10, 10, result, abserr, neval), "bad value for TOL");
  EXPECT_EQ(calls, 0);
  // One negative tolerance is accepted; an integrand that is identically 0 needs one bisection.
  EXPECT_EQ(qags_complex(f, 0, 1, -1, 1e-3, 10, 10, result, abserr, neval), nullptr);
  EXPECT_EQ(result.r, 0.0);
  EXPECT_EQ(neval, 63);
  EXPECT_EQ(calls, 63);
  // A single subinterval never suffices.
  EXPECT_STREQ(qags_complex(f, 0, 1, 1e-3, 1e-3, 1, 10, result, abserr, neval), "not converging");
}

TEST_F(QuadratureRules, QagsReachesTheLimitOfSubintervals) {
  double_to_cplx_lambda f(&ctx_, integrand([](double x) { return cplx(std::sin(1 / x)); }));
  DCOMPLEX result{}, abserr{};
  int neval = 0;
  EXPECT_STREQ(qags_complex(f, 1e-8, 1, 1e-14, 1e-14, 5, 5, result, abserr, neval),
               "not converging");
}

TEST_F(QuadratureRules, ErrorListOrderingsKeepEverySubintervalOnce) {
  constexpr int limit = 12;
  std::vector<double> elist(limit + 1, 1.0);
  std::vector<DCOMPLEX> celist(limit + 1, DCOMPLEX{1.0, 0.0});
  std::vector<int> iord(limit + 1, 0), ciord(limit + 1, 0);
  int maxerr = 1, nrmax = 1, cmaxerr = 1, cnrmax = 1;
  double ermax = 0;
  DCOMPLEX cermax{};
  for (int last = 2; last <= limit; ++last) {
    order_error_list(limit, last, maxerr, ermax, elist.data(), iord.data(), nrmax);
    order_error_list_complex(limit, last, cmaxerr, cermax, celist.data(), ciord.data(), cnrmax);
    const int kept = last > limit / 2 + 2 ? limit + 3 - last : last;
    for (const auto& order : {iord, ciord}) {
      std::set<int> seen(order.begin() + 1, order.begin() + 1 + kept);
      EXPECT_EQ(static_cast<int>(seen.size()), kept) << "after " << last;
    }
  }
  // Descending estimates: the largest is bisected next.
  std::vector<double> e = {0, 1, 5, 3};
  std::vector<int> ord(4, 0);
  int m = 1, nr = 1;
  double em = 0;
  order_error_list(10, 2, m, em, e.data(), ord.data(), nr);
  order_error_list(10, 3, m, em, e.data(), ord.data(), nr);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(em, 5);
}

TEST_F(QuadratureRules, EpsilonAlgorithmEdgeCases) {
  double table[8] = {0, 1.0, 2.0, 0, 0, 0, 0, 0};
  double res3la[4] = {}, result = 0, abserr = 0;
  int nres = 0;
  for (int n0 : {1, 2}) {
    int n = n0;
    epsilon_extrapolate(n, table, 10, result, abserr, res3la, nres);
    EXPECT_EQ(result, table[n0]);
    EXPECT_EQ(abserr, LARGEST);
  }
  // Three entries that agree to machine accuracy end the table at once.
  double agree[8] = {0, 0.5, 0.5, 0.5, 0, 0, 0, 0};
  int n = 3;
  epsilon_extrapolate(n, agree, 10, result, abserr, res3la, nres);
  EXPECT_EQ(result, 0.5);
  EXPECT_EQ(abserr, 0.5 * EPS * 0.5);
  // With limexp 3 a table of 3 is cut back to 1 after the step.
  double partial[8] = {0, 1.0, 1.5, 1.75, 0, 0, 0, 0};
  n = 3;
  epsilon_extrapolate(n, partial, 3, result, abserr, res3la, nres);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(result, 2.0);  // the geometric series' limit
  // The complex form: a short table has the largest real error and 2^-53 of the modulus.
  DCOMPLEX ctable[8] = {{}, {3, 4}};
  DCOMPLEX cres{}, cerr{}, c3la[4]{};
  int cn = 1, cnres = 0;
  qelg_complex(cn, ctable, 10, cres, cerr, c3la, cnres);
  EXPECT_EQ(cerr.r, LARGEST);
  EXPECT_EQ(cerr.i, 5 * 0.5 * EPS);
}

TEST_F(QuadratureRules, InfiniteRangeChecksAndEvaluationOrder) {
  PlainIntegrand f([](double x) { return std::exp(-std::fabs(x)); });
  double result = 0, abserr = 0;
  int neval = 0;
  for (int inf : {0, 3})
    EXPECT_STREQ(infinite_range_quadrature(f, 0, inf, 1e-3, 1e-3, 10, 10, result, abserr, neval),
                 "Input error: integration bound is invalid.");
  EXPECT_STREQ(infinite_range_quadrature(f, 2e307, 1, 1e-3, 1e-3, 10, 10, result, abserr, neval),
               "Input error: integration bound is invalid - is equal +inf or -inf.");
  EXPECT_STREQ(infinite_range_quadrature(f, 0, 1, 1e-3, 1e-3, 0, 10, result, abserr, neval),
               "The maximum number of subintervals must be greater than or equal to 1.");
  EXPECT_STREQ(infinite_range_quadrature(f, 0, 1, 1e-3, 1e-3, 10, 2, result, abserr, neval),
               "The maximum number of epsilon table elements must be greater than or equal to 3.");
  EXPECT_STREQ(infinite_range_quadrature(f, 0, 1, -1, -1, 10, 10, result, abserr, neval),
               "The requested absolute or relative tolerance must be nonnegative.");
  EXPECT_TRUE(f.points.empty());
  EXPECT_STREQ(infinite_range_quadrature(f, 0, 1, 1e-3, 1e-3, 1, 10, result, abserr, neval),
               "not converging");

  // The whole line: x1, x2, -x1, -x2 for every pair of nodes.
  f.points.clear();
  ASSERT_EQ(infinite_range_quadrature(f, 2e307, 2, -1, 1e-3, 1000, 1000, result, abserr, neval),
            nullptr);
  EXPECT_NEAR(result, 2.0, 2e-3);
  ASSERT_GE(f.points.size(), 30u);
  EXPECT_EQ(f.points[0], -f.points[1]);
  EXPECT_EQ(f.points[4], -f.points[2]);
  EXPECT_EQ(f.points[5], -f.points[3]);
  EXPECT_EQ(neval % 60, 30);

  PlainIntegrand e([](double x) { return std::exp(-x); });
  ASSERT_EQ(infinite_range_quadrature(e, 0, 1, 1e-3, 1e-3, 1000, 1000, result, abserr, neval),
            nullptr);
  EXPECT_NEAR(result, 1.0, 1e-3);
  EXPECT_EQ((neval + 15) % 30, 0);
  EXPECT_EQ(neval, static_cast<int>(e.points.size()));
}

TEST_F(QuadratureRules, InfiniteRangeIntegrandFailures) {
  PlainIntegrand f([](double x) { return x; });
  f.fail_after = 2;
  double result = 0, abserr = 0;
  int neval = 0;
  EXPECT_STREQ(infinite_range_quadrature(f, 0, 1, 1e-3, 1e-3, 10, 10, result, abserr, neval),
               "non-scalar value");
  EXPECT_EQ(f.points.size(), 3u);

  double_to_double_lambda erring(&ctx_, lambda([this](double) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(error("nope"));
  }));
  EXPECT_STREQ(infinite_range_quadrature(erring, 0, 1, 1e-3, 1e-3, 10, 10, result, abserr, neval),
               "function error");
}

TEST_F(QuadratureRules, RealWrapperFailureTest) {
  int calls = 0;
  Anyval* results[] = {number(1), number(1, 2), reinterpret_cast<Anyval*>(aString::mk(gc_, "s"))};
  double_to_double_lambda f(&ctx_, lambda([&](double) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(results[calls++]);
  }));
  EXPECT_FALSE(f.failed());
  EXPECT_EQ(f.evaluate(0.5), 1.0);
  EXPECT_FALSE(f.failed());
  EXPECT_EQ(f.evaluate(0.5), 1.0);
  EXPECT_TRUE(f.failed());
  EXPECT_EQ(f.evaluate(0.5), 0.0);
  EXPECT_TRUE(f.failed());
  // After a stop the real wrapper stays quiet; the complex one keeps asking.
  engine_.eval_status = 1;
  calls = 0;
  double_to_double_lambda g(&ctx_, lambda([&](double) -> sAnyval* {
    ++calls;
    return reinterpret_cast<sAnyval*>(number(1));
  }));
  g.evaluate(0);
  g.evaluate(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(g.failed());
  double_to_cplx_lambda h(&ctx_, lambda([&](double) -> sAnyval* {
    ++calls;
    return reinterpret_cast<sAnyval*>(number(1));
  }));
  EXPECT_EQ(h.evaluate(0).r, 0.0);
  h.evaluate(0);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(integrand_failed(h));
}

}  // namespace
}  // namespace integration_test
