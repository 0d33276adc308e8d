// root from a guess and in a bracket, and polyroots by both methods, against known roots.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "roots_internal.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"

namespace {

using ts::testing::num;
using ts::testing::str;
using Args = std::span<Anyval* const>;
using cplx = std::complex<double>;

std::string error_key(const sAnyval* v) {
  if (v == nullptr || v->type != Err) return "(not an error)";
  return as<sError>(v)->description->data.val;
}
int error_arg(const sAnyval* v) { return v && v->type == Err ? as<sError>(v)->param_no : -1; }
cplx value_of(const sAnyval* v) {
  const scalar_val z = ts::testing::number_of(v);
  return {z.rp, z.ip};
}

class RootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NE(gc, nullptr);
  }

  // f as a lambda of one complex argument.
  Anyval* function(std::function<cplx(cplx)> f) {
    return reinterpret_cast<Anyval*>(engine.lambda(1, [f, this](ItsAllocator* gc, Args a) {
      const cplx z = value_of(a[0]);
      seen.push_back(z);
      const cplx v = f(z);
      return num(gc, v.real(), v.imag());
    }));
  }

  Anyval* root(Anyval* f, cplx guess, double tol) {
    ts::gc_vector<Anyval*> a{f, num(gc, guess.real(), guess.imag()), num(gc, tol)};
    return root_entry(&ctx, 3, a.data());
  }
  Anyval* root(Anyval* f, double lo, double hi, double tol, double lo_im = 0) {
    ts::gc_vector<Anyval*> a{f, num(gc, 0), num(gc, lo, lo_im), num(gc, hi), num(gc, tol)};
    return root_entry(&ctx, 5, a.data());
  }

  Anyval* polyroots(const std::vector<cplx>& coefficients, int method) {
    const int n = static_cast<int>(coefficients.size());
    aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
    bool complex = false;
    for (const cplx& c : coefficients) complex = complex || c.imag() != 0;
    if (complex) m->data.ivp = aMatrix::mkDbl(gc, n);
    for (int i = 0; i < n; ++i) {
      m->data.rvp[i] = coefficients[i].real();
      if (complex) m->data.ivp[i] = coefficients[i].imag();
    }
    return polyroots_entry(&ctx, reinterpret_cast<Anyval*>(m), num(gc, method));
  }

  std::vector<cplx> column(const Anyval* v) {
    std::vector<cplx> out;
    if (v && v->type == Num) out.push_back(value_of(v));
    if (v && v->type == Mat) {
      const auto* m = as<sMatrix>(v);
      for (int i = 0; i < m->data.dims[0]; ++i)
        out.push_back({m->data.rvp[i], m->data.ivp ? m->data.ivp[i] : 0});
    }
    return out;
  }

  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::LambdaEngine engine{gc};
  XfnCallContext ctx{gc, &engine};
  std::vector<cplx> seen;
};

// ---- From a guess ---------------------------------------------------------------------

TEST_F(RootsTest, SecantFindsARealRoot) {
  const double tol = 1e-12;
  const cplx x = value_of(root(function([](cplx z) { return z * z - 2.0; }), 1, tol));
  // |f| <= TOL near the root means |x - sqrt 2| <= TOL / f'(sqrt 2).
  EXPECT_NEAR(x.real(), std::sqrt(2.0), tol / (2 * std::sqrt(2.0)) * 2);
  EXPECT_EQ(x.imag(), 0);
}

TEST_F(RootsTest, RealGuessOfXSquaredPlusOneEndsWithMullersComplexRoot) {
  const cplx x = value_of(root(function([](cplx z) { return z * z + 1.0; }), 1, 1e-6));
  EXPECT_NEAR(std::abs(x.real()), 0, 1e-5);
  EXPECT_NEAR(std::abs(x.imag()), 1, 1e-5);
}

TEST_F(RootsTest, TripleRoot) {
  const double tol = 1e-9;
  const cplx x = value_of(root(function([](cplx z) { return std::pow(z - 1.0, 3); }), 0, tol));
  // |x - 1|^3 <= TOL.
  EXPECT_NEAR(x.real(), 1, std::cbrt(tol) * 1.01);
}

TEST_F(RootsTest, GuessAtARootIsAnsweredAfterOneEvaluation) {
  const cplx x = value_of(root(function([](cplx z) { return z - 3.0; }), 3, 1e-3));
  EXPECT_EQ(x, cplx(3, 0));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RootsTest, GuessZeroStartsTheSecantAtTol) {
  root(function([](cplx z) { return z - 0.5; }), 0, 1e-3);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], cplx(0, 0));
  EXPECT_EQ(seen[1], cplx(1e-3, 0));
}

TEST_F(RootsTest, ToleranceMustLieStrictlyBetweenZeroAndOne) {
  Anyval* f = function([](cplx z) { return z - 0.5; });
  for (double tol : {0.0, 1.0, -0.001}) EXPECT_EQ(error_key(root(f, 0, tol)), "illegal TOL") << tol;
  ts::gc_vector<Anyval*> a{f, num(gc, 0), num(gc, 1e-3, 1e-3)};
  EXPECT_EQ(error_key(root_entry(&ctx, 3, a.data())), "illegal TOL");
  EXPECT_EQ(error_key(root(f, 0, 0.999)), "(not an error)");
}

TEST_F(RootsTest, ArgumentChecks) {
  ts::gc_vector<Anyval*> not_function{num(gc, 1), num(gc, 0), num(gc, 1e-3)};
  Anyval* r = root_entry(&ctx, 3, not_function.data());
  EXPECT_EQ(error_key(r), "must be function");
  EXPECT_EQ(error_arg(r), 1);
  ts::gc_vector<Anyval*> string_guess{function([](cplx z) { return z; }), str(gc, "x"), num(gc, 1e-3)};
  r = root_entry(&ctx, 3, string_guess.data());
  EXPECT_EQ(error_key(r), "non-scalar value");
  EXPECT_EQ(error_arg(r), 2);
}

TEST_F(RootsTest, FunctionGivingAStringIsAnArgumentFunctionError) {
  Anyval* f = reinterpret_cast<Anyval*>(engine.lambda(1, [](ItsAllocator* gc, Args) { return str(gc, "s"); }));
  const Anyval* r = root(f, 1, 1e-3);
  EXPECT_EQ(error_key(r), "argument function error");
  EXPECT_EQ(error_arg(r), 1);
}

// ---- In a bracket ---------------------------------------------------------------------

struct BracketCase {
  const char* name;
  cplx (*f)(cplx);
  double lo, hi, tol;
  double root;          // NaN when an error is expected
  const char* key;
};

class Brackets : public RootsTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(Brackets, FindTheRootOrReportWhyNot) {
  const BracketCase& k = GetParam();
  const Anyval* r = root(function(k.f), k.lo, k.hi, k.tol);
  EXPECT_EQ(error_key(r), k.key);
  if (!std::isnan(k.root)) {
    EXPECT_NEAR(value_of(r).real(), k.root, k.tol);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Brackets,
    ::testing::Values(
        BracketCase{"line", [](cplx z) { return z - 1.0; }, 0, 3, 1e-10, 1, "(not an error)"},
        BracketCase{"not_bracketed", [](cplx z) { return z - 1.0; }, 2, 3, 1e-10, NAN,
                    "root must be bracketed in zriddr"},
        BracketCase{"cosine", [](cplx z) { return std::cos(z); }, 0, 2, 1e-12, M_PI / 2, "(not an error)"},
        BracketCase{"cubic", [](cplx z) { return z * z * z - 2.0 * z - 5.0; }, 2, 3, 1e-12,
                    2.0945514815423265, "(not an error)"},
        BracketCase{"zero_at_end", [](cplx z) { return z * z; }, 0, 1, 1e-6, 0, "(not an error)"},
        BracketCase{"both_ends_zero", [](cplx z) { return z * (z - 1.0); }, 0, 1, 1e-6, 0,
                    "(not an error)"},
        BracketCase{"tiny_tol", [](cplx z) { return z - 1.0; }, 0, 3, 1e-20, NAN,
                    "magnitude must be >= 10^-16"},
        BracketCase{"complex_inside", [](cplx z) { return z.real() > 0.5 ? cplx(0, 1) : z - 2.0; }, 0, 3, 1e-6,
                    NAN, "argument function error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootsTest, ComplexBracketEndIsRefused) {
  const Anyval* r = root(function([](cplx z) { return z; }), 0, 1, 1e-6, 1);
  EXPECT_EQ(error_key(r), "must be real");
  EXPECT_EQ(error_arg(r), 3);
}

TEST_F(RootsTest, BrentAloneOnABracket) {
  Anyval* f = function([](cplx z) { return z * z * z - 2.0 * z - 5.0; });
  const Anyval* r = roots::root_brent(&ctx, as<sLambda>(f), 2, 3, 1e-12);
  EXPECT_NEAR(value_of(r).real(), 2.0945514815423265, 1e-12);
  EXPECT_EQ(error_key(roots::root_brent(&ctx, as<sLambda>(f), 3, 4, 1e-12)),
            "root must be bracketed in zbrent");
}

// ---- Polynomials ----------------------------------------------------------------------

// The coefficients of prod (x - r), constant first.
std::vector<cplx> from_roots(const std::vector<cplx>& roots) {
  std::vector<cplx> c{1};
  for (const cplx& r : roots) {
    std::vector<cplx> next(c.size() + 1, 0);
    for (size_t i = 0; i < c.size(); ++i) {
      next[i + 1] += c[i];
      next[i] -= r * c[i];
    }
    c = next;
  }
  return c;
}

struct PolyCase {
  const char* name;
  std::vector<cplx> coefficients;
  std::vector<cplx> roots;  // in the order answered (increasing real part)
  double tolerance;
  // Laguerre's method stops once the residual is 1e-7 of Horner's error bound, which limits
  // multiple and ill-conditioned roots: a double root to about sqrt(1e-7), Wilkinson's
  // largest roots to about 1e-4.
  double laguerre_tolerance = 0;
};

class Polynomials : public RootsTest, public ::testing::WithParamInterface<std::tuple<PolyCase, int>> {};

TEST_P(Polynomials, AnswerTheKnownRoots) {
  const auto& [k, method] = GetParam();
  const Anyval* r = polyroots(k.coefficients, method);
  ASSERT_EQ(error_key(r), "(not an error)");
  std::vector<cplx> got = column(r);
  ASSERT_EQ(got.size(), k.roots.size());
  // Both methods order by real part; equal real parts (conjugates) may come either way.
  const double tolerance = method == 1 && k.laguerre_tolerance > 0 ? k.laguerre_tolerance : k.tolerance;
  for (const cplx& expected : k.roots) {
    double best = INFINITY;
    for (const cplx& g : got) best = std::min(best, std::abs(g - expected));
    EXPECT_LE(best, tolerance) << expected;
  }
  for (size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].real(), got[i].real() + tolerance);
}

// Wilkinson's polynomial of degree 10: its roots move by about 1e-8 under rounding of the
// coefficients (condition numbers near 1e7 times eps).
INSTANTIATE_TEST_SUITE_P(
    Table, Polynomials,
    ::testing::Combine(
        ::testing::Values(
            PolyCase{"quadratic", {2, -3, 1}, {1, 2}, 1e-12},
            PolyCase{"imaginary", {1, 0, 1}, {{0, -1}, {0, 1}}, 1e-12},
            PolyCase{"double_root", from_roots({1, 1, -2}), {-2, 1, 1}, 1e-7, 5e-4},
            PolyCase{"complex_coefficients", from_roots({{1, 1}, {-2, 0.5}}), {{-2, 0.5}, {1, 1}}, 1e-10},
            PolyCase{"wilkinson10", from_roots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1e-6, 2e-4}),
        ::testing::Values(1, 2)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 2 ? "_companion" : "_laguerre");
    });

TEST_F(RootsTest, PolynomialShapeAndDegreeChecks) {
  for (int method : {1, 2}) {
    SCOPED_TRACE(method);
    const Anyval* r = polyroots({2, 1, 0, 0}, method);
    ASSERT_EQ(r->type, Num) << "leading zeros dropped: degree 1";
    EXPECT_EQ(value_of(r), cplx(-2, 0));
    EXPECT_EQ(error_key(polyroots({5, 0}, method)), "root finder failed");
    EXPECT_EQ(error_key(polyroots(std::vector<cplx>(101, 1), method)),
              "degree of the polynomial must be between 1 and 99");
    EXPECT_EQ(error_key(polyroots({1}, method)), "degree of the polynomial must be between 1 and 99");
  }
  EXPECT_EQ(error_key(polyroots(std::vector<cplx>(100, 1), 1)), "(not an error)");
  aMatrix* row = aMatrix::mk(gc, 1, 3, nullptr, nullptr);
  EXPECT_EQ(error_key(polyroots_entry(&ctx, reinterpret_cast<Anyval*>(row), num(gc, 1))), "must be vector");
}

TEST_F(RootsTest, InterruptionDuringLaguerre) {
  engine.stop_after = 0;
  EXPECT_EQ(error_key(polyroots({2, -3, 1}, 1)), "interrupted");
}

}  // namespace
