// The normal distribution, the step function, permutations, the real part and sinc: values,
// message keys with their argument numbers, and the entries found by name.
#include "xfn/normal.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "named_entry.h"
#include "ulp_distance.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using xfn_test::ref_complex;
using xfn_test::thrown_key;
using xfn_test::ulps;

// The fraction or series in extended precision; the upper half adds one rounding of 1 - tail.
constexpr double CNORM_ULPS = 1;
// sin(z) / z: the sine's rounding (one unit) and the quotient's; measured against |sinc z|,
// since a part of sin(z) / z near 0 inherits the absolute error of the sine.
constexpr double SINC_RELATIVE = 4 * 2.220446049250313e-16;

// Reference values: 25 significant digits, evaluated in arbitrary precision at the exact
// double arguments.
TEST(NormalKernels, CnormWithinAnUlpIncludingTheTails) {
  const struct {
    double x;
    long double p;
  } cases[] = {
      {-38, 2.88542836006878430835097e-316L}, {-20, 2.753624118606233695075623e-89L},
      {-10, 7.619853024160526065973343e-24L}, {-6, 9.865876450376981407008641e-10L},
      {-2.2, 0.01390344751349860431320031L},  {-1, 0.1586552539314570514147675L},
      {0.5, 0.6914624612740131036377046L},    {1.96, 0.9750021048517795637871763L},
      {2.2, 0.9860965524865013956867997L},    {6, 0.9999999990134123549623019L},
      {9, 0.9999999999999999998871412L},
  };
  for (const auto& c : cases) {
    scalar_val out{NAN, NAN};
    cnorm_kernel(out, {c.x, 0});
    EXPECT_LE(ulps(out.rp, c.p), CNORM_ULPS) << c.x << ": " << out.rp;
    EXPECT_EQ(out.ip, 0.0);
  }
}

TEST(NormalKernels, PermutationCases) {
  const struct {
    scalar_val n, k;
    double value;
    const char* key;
  } cases[] = {
      {{5, 0}, {2, 0}, 20, nullptr},
      {{5, 0}, {0, 0}, 1, nullptr},
      {{5, 0}, {1, 0}, 5, nullptr},
      {{5, 0}, {5, 0}, 120, nullptr},
      {{0, 0}, {0, 0}, 1, nullptr},
      {{20, 0}, {20, 0}, 2432902008176640000.0, nullptr},
      {{5.00000000001, 0}, {2, 0}, 20, nullptr},  // whole within 1e-10
      {{4.99999999999, 0}, {2, 0}, 20, nullptr},
      {{170, 0}, {170, 0}, 7.257415615307999e306, nullptr},  // 170! rounded once
      {{9e15, 0}, {1, 0}, 9e15, nullptr},
      {{2, 0}, {5, 0}, 0, "domain error"},
      {{200, 0}, {171, 0}, 0, "overflow"},
      {{1000, 0}, {110, 0}, 0, "overflow"},  // the product passes 1e307
      {{5.5, 0}, {2, 0}, 0, "1.must be integer"},
      {{5, 0}, {2.5, 0}, 0, "2.must be integer"},
      {{5, 1}, {2, 0}, 0, "1.must be integer"},
      {{5, 0}, {2, -1}, 0, "2.must be integer"},
      {{1e16, 0}, {2, 0}, 0, "significance lost"},
      {{1e154, 0}, {2, 0}, 0, "overflow"},
      {{10, 0}, {1e16, 0}, 0, "domain error"},
      {{-3, 0}, {2, 0}, 0, "1.must be positive"},
      {{5, 0}, {-1, 0}, 0, "2.must be positive"},
      {{NAN, 0}, {2, 0}, 0, "1.must be integer"},
  };
  for (const auto& c : cases) {
    scalar_val out{NAN, NAN};
    const std::string key = thrown_key([&] { permut_kernel(out, c.n, c.k); });
    if (c.key != nullptr) {
      EXPECT_EQ(key, c.key) << c.n.rp << ", " << c.k.rp;
    } else {
      EXPECT_EQ(key, "(nothing thrown)");
      EXPECT_EQ(out.rp, c.value) << c.n.rp << ", " << c.k.rp;
      EXPECT_EQ(out.ip, 0.0);
    }
  }
}

TEST(NormalKernels, SincAgainstReferences) {
  const struct {
    double re, im;
    ref_complex value;
  } cases[] = {
      {-3, 0, {0.04704000268662240736691493L, 0.0L}},
      {0.5, 0.7, {1.036329619202692828183174L, -0.1194218099465290572059616L}},
      {-3, 0.7, {0.0005999852021320634733469697L, 0.2504707208353400305058298L}},
      {1e-06, 1e-06, {1.0L, -3.333333333333333031654079e-13L}},
      {0, -2, {1.813430203923509383834107L, 0.0L}},
      {10, -2, {-0.2553223981613775356504866L, 0.2532550511836288936358579L}},
      {3.14159, 0.7, {-0.05125668525786722571530963L, -0.2300440293470362525715157L}},
      {2e-12, 0, {0.9999999999999999999999993L, 0.0L}},
  };
  for (const auto& c : cases) {
    scalar_val out{NAN, NAN};
    sinc_kernel(out, {c.re, c.im});
    const long double error = std::abs(ref_complex(out.rp, out.ip) - c.value);
    EXPECT_LE(error / std::abs(c.value), SINC_RELATIVE) << c.re << ", " << c.im;
    if (c.value.imag() == 0) {
      EXPECT_EQ(out.ip, 0.0) << c.re;
    }
  }
}

TEST(NormalKernels, SincNearZeroAndAtPi) {
  for (const scalar_val z :
       {scalar_val{0, 0}, scalar_val{1e-13, 0}, scalar_val{-9e-13, 9e-13}, scalar_val{0, -5e-13}}) {
    scalar_val out{NAN, NAN};
    sinc_kernel(out, z);
    EXPECT_EQ(out.rp, 1.0) << z.rp << ", " << z.ip;
    EXPECT_EQ(out.ip, 0.0) << z.rp << ", " << z.ip;
  }
  scalar_val out{};
  sinc_kernel(out, {M_PI, 0});
  EXPECT_GT(std::fabs(out.rp), 1e-18);
  EXPECT_LT(std::fabs(out.rp), 1e-16);
  EXPECT_EQ(thrown_key([] {
              scalar_val r{};
              sinc_kernel(r, {2e12, 0});
            }),
            "significance lost");
}

class NormalEntries : public xfn_test::NamedEntryTest {};

TEST_F(NormalEntries, Records) {
  using Entry1 = Anyval* (*)(XfnCallContext*, Anyval*);
  using Entry2 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  expect_record("cnorm", Any_to_Any, 8, xfn_entry(static_cast<Entry1>(&cnorm)), "-VDimless");
  expect_record("phi", Any_to_Any, 8, xfn_entry(static_cast<Entry1>(&phi)), "-VDimless");
  expect_record("permut", Any_Any_to_Any, 8, xfn_entry(static_cast<Entry2>(&permut)), "-VDimless");
  expect_record("Re", Any_to_Num, 8, xfn_entry(static_cast<Entry1>(&Re)), "-EqDims");
  expect_record("sinc", Any_to_Any, 8, xfn_entry(static_cast<Entry1>(&sinc)), "-VDimless");
}

TEST_F(NormalEntries, CnormByName) {
  EXPECT_EQ(number_of(call("cnorm", {number(0)})).rp, 0.5);
  EXPECT_NEAR(number_of(call("cnorm", {number(1.96)})).rp, 0.975002, 5e-7);
  EXPECT_EQ(number_of(call("cnorm", {number(-40)})).rp, 0.0);
  EXPECT_EQ(number_of(call("cnorm", {number(40)})).rp, 1.0);
  Anyval* r = call("cnorm", {number(0, 1)});
  EXPECT_EQ(key_of(r), "must be real");
  EXPECT_EQ(argno_of(r), 1);
  Anyval* v = call("cnorm", {any(column({0, -40}))});
  EXPECT_EQ(real_column(v), (std::vector<double>{0.5, 0}));
}

TEST_F(NormalEntries, PhiByName) {
  EXPECT_EQ(number_of(call("phi", {number(0)})).rp, 1.0);
  EXPECT_EQ(number_of(call("phi", {number(-0.5)})).rp, 0.0);
  EXPECT_EQ(number_of(call("phi", {number(2, -7)})).rp, 1.0);  // the imaginary part is ignored
  EXPECT_EQ(number_of(call("phi", {number(-1e-300, 7)})).rp, 0.0);
  for (Anyval* wrong : {any(column({1, 2})), text("0"), lambda(), function(), range(1, 2, 3)}) {
    Anyval* r = call("phi", {wrong});
    EXPECT_EQ(key_of(r), "non-scalar value");
    EXPECT_EQ(argno_of(r), 1);
  }
}

TEST_F(NormalEntries, PermutByName) {
  EXPECT_EQ(number_of(call("permut", {number(5), number(2)})).rp, 20.0);
  EXPECT_EQ(number_of(call("permut", {number(5), number(0)})).rp, 1.0);
  const struct {
    Anyval* n;
    Anyval* k;
    const char* key;
    int argno;
  } cases[] = {
      {number(2), number(5), "domain error", 0},
      {number(200), number(171), "overflow", 0},
      {number(5.5), number(2), "must be integer", 1},
      {number(5), number(2.5), "must be integer", 2},
      {number(5), number(-1), "must be positive", 2},
      {any(column({5, 6})), number(2), "non-scalar value", 1},
      {lambda(), number(2), "illegal context", 1},
      {number(5), text("2"), "non-scalar value", 2},
      {number(5), range(1, 2, 3), "illegal context", 2},
      {text("5"), lambda(), "non-scalar value", 1},  // the first argument first
  };
  for (const auto& c : cases) {
    Anyval* r = call("permut", {c.n, c.k});
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno) << c.key;
  }
}

TEST_F(NormalEntries, ReByName) {
  const scalar_val z = number_of(call("Re", {number(3, -4)}));
  EXPECT_EQ(z.rp, 3.0);
  EXPECT_EQ(z.ip, 0.0);
  Anyval* m = call("Re", {any(matrix({{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}))});
  ASSERT_EQ(m->type, Mat);
  const auto* rm = reinterpret_cast<const sMatrix*>(m);
  EXPECT_EQ(rm->data.ivp, nullptr);
  EXPECT_EQ(real_column(m, 0), (std::vector<double>{1, 3}));
  EXPECT_EQ(real_column(m, 1), (std::vector<double>{2, 4}));
  // Without a real plane: zeros.
  Anyval* imaginary = call("Re", {any(matrix({}, {{5, 6}}))});
  EXPECT_EQ(real_column(imaginary, 0), (std::vector<double>{0}));
  EXPECT_EQ(real_column(imaginary, 1), (std::vector<double>{0}));
  // A vector stays a vector.
  Anyval* v = call("Re", {any(column({-1, 2}))});
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(v)->data.dims[1], 1);
  EXPECT_EQ(real_column(v), (std::vector<double>{-1, 2}));
}

TEST_F(NormalEntries, ReKeepsTheLeadingDimension) {
  // A 2 x 2 view over storage of 3 rows per column.
  aMatrix* src = matrix({{1, 2}, {3, 4}, {5, 6}});
  src->data.dims[0] = 2;
  Anyval* m = call("Re", {any(src)});
  ASSERT_EQ(m->type, Mat);
  const auto* rm = reinterpret_cast<const sMatrix*>(m);
  EXPECT_EQ(rm->data.dims[0], 2);
  EXPECT_EQ(rm->_anr, 3);
  EXPECT_EQ(real_column(m, 1), (std::vector<double>{2, 4}));
  EXPECT_NE(rm->data.rvp, src->data.rvp);  // a copy
}

TEST_F(NormalEntries, ReRefusesNestedAndOtherKinds) {
  aMatrix* nested = matrix({{1, 2}});
  embed(nested, 0, 1, any(matrix({{3}})));
  const struct {
    Anyval* value;
    const char* key;
  } cases[] = {
      {any(nested), "may not be nested"},
      {text("x"), "XfnMustBeScalarOrArray"},
      {any(list({number(1)})), "XfnMustBeScalarOrArray"},
      {function(), "illegal context"},
      {range(1, 2, 3), "illegal context"},
  };
  for (const auto& c : cases) {
    Anyval* r = call("Re", {c.value});
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), 1) << c.key;
  }
}

TEST_F(NormalEntries, SincByName) {
  EXPECT_EQ(number_of(call("sinc", {number(0)})).rp, 1.0);
  EXPECT_EQ(number_of(call("sinc", {number(1e-13)})).rp, 1.0);
  const double at_pi = number_of(call("sinc", {number(M_PI)})).rp;
  EXPECT_GT(std::fabs(at_pi), 1e-18);
  EXPECT_LT(std::fabs(at_pi), 1e-16);
  Anyval* v = call("sinc", {any(column({0, -3}))});
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(v)->data.ivp, nullptr);
  EXPECT_EQ(at(v, 0, 0).rp, 1.0);
  EXPECT_LE(ulps(at(v, 1, 0).rp, 0.04704000268662240736691493L), 1);
  for (Anyval* wrong : {any(matrix({{1, 2}})), text("x")}) {
    Anyval* r = call("sinc", {wrong});
    EXPECT_EQ(key_of(r), "XfnMustBeScalarOrVector");
    EXPECT_EQ(argno_of(r), 1);
  }
  EXPECT_EQ(key_of(call("sinc", {lambda()})), "illegal context");
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(key_of(call("sinc", {number(1, 800)})), "overflow");
  EXPECT_EQ(key_of(call("sinc", {number(2e12)})), "significance lost");
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

}  // namespace
