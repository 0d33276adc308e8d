// The inverse circular and hyperbolic functions, the argument and the angle: principal
// values against extended-precision references, the sides of the branch cuts, the limits,
// and the entries' dispatch.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <numbers>

#include "ulp_distance.h"
#include "value_fixture.h"
#include "xfn/inverse_trig.h"

namespace {

using xfn_test::ref_complex;
using xfn_test::ulps;

constexpr double PI = std::numbers::pi;
// Library values within half a unit, one final rounding of an extended-precision result.
constexpr double REAL_ULPS = 1;
// The distance formulas: a few extended roundings, then one to double.
constexpr double COMPLEX_ULPS = 2;

using Kernel = void (*)(scalar_val&, const scalar_val&);
using Entry = Anyval* (*)(XfnCallContext*, Anyval*);

const ref_complex ONE{1, 0};
const long double HALF_PI_L = std::numbers::pi_v<long double> / 2;

struct Function {
  const char* name;
  Kernel kernel;
  Entry entry;
  ref_complex (*reference)(ref_complex);
};

// pi/2 - atan z off the imaginary axis, in the form that does not cancel where the result
// is small: atan 1/z, plus pi on the left.
ref_complex acot_reference(ref_complex z) {
  const ref_complex a = std::atan(ONE / z);
  return z.real() < 0 ? a + std::numbers::pi_v<long double> : a;
}

// References off the axes: the C library's complex functions in extended precision; acot
// and acoth from atan and atanh of 1/z.
const Function FUNCTIONS[] = {
    {"asin", asin_kernel, asin, [](ref_complex z) { return std::asin(z); }},
    {"acos", acos_kernel, acos, [](ref_complex z) { return std::acos(z); }},
    {"atan", atan_kernel, atan, [](ref_complex z) { return std::atan(z); }},
    {"acot", acot_kernel, acot, acot_reference},
    {"asec", asec_kernel, asec, [](ref_complex z) { return std::acos(ONE / z); }},
    {"acsc", acsc_kernel, acsc, [](ref_complex z) { return std::asin(ONE / z); }},
    {"asinh", asinh_kernel, asinh, [](ref_complex z) { return std::asinh(z); }},
    {"acosh", acosh_kernel, acosh, [](ref_complex z) { return std::acosh(z); }},
    {"atanh", atanh_kernel, atanh, [](ref_complex z) { return std::atanh(z); }},
    {"acoth", acoth_kernel, acoth, [](ref_complex z) { return std::atanh(ONE / z); }},
    {"asech", asech_kernel, asech, [](ref_complex z) { return std::acosh(ONE / z); }},
    {"acsch", acsch_kernel, acsch, [](ref_complex z) { return std::asinh(ONE / z); }},
};

// acoth of a real x inside (-1, 1): 1/2 ln |(x + 1) / (x - 1)| + i pi/2.
ref_complex acoth_inside(double x) {
  const long double v = x;
  return {std::log(std::fabs((v + 1) / (v - 1))) / 2, HALF_PI_L};
}

scalar_val run(Kernel k, double re, double im = 0) {
  scalar_val out{NAN, NAN};
  k(out, {re, im});
  return out;
}

TEST(InverseTrigKernels, ComplexArgumentsWithinUlpsOfReference) {
  const double xs[] = {-7.5, -1.3, -0.6, -0.1, 0.2, 0.8, 1.1, 3.4, 1e5};
  const double ys[] = {-40, -2.2, -0.7, 0.3, 0.9, 1.6, 1e4};
  for (const Function& f : FUNCTIONS)
    for (double x : xs)
      for (double y : ys) {
        const scalar_val r = run(f.kernel, x, y);
        EXPECT_LE(ulps(r.rp, r.ip, f.reference({x, y})), COMPLEX_ULPS)
            << f.name << "(" << x << ", " << y << ") = " << r.rp << ", " << r.ip;
      }
}

TEST(InverseTrigKernels, RealAxisInsideTheDomains) {
  struct Case {
    Kernel kernel;
    long double (*reference)(long double);
    double from, to;
  };
  const Case cases[] = {
      {asin_kernel, [](long double x) { return std::asin(x); }, -1, 1},
      {acos_kernel, [](long double x) { return std::acos(x); }, -1, 1},
      {atan_kernel, [](long double x) { return std::atan(x); }, -1e6, 1e6},
      {asinh_kernel, [](long double x) { return std::asinh(x); }, -1e6, 1e6},
      {acosh_kernel, [](long double x) { return std::acosh(x); }, 1, 1e6},
      {atanh_kernel, [](long double x) { return std::atanh(x); }, -0.999, 0.999},
      {acoth_kernel, [](long double x) { return std::atanh(1 / x); }, 1.001, 1e6},
      {acsc_kernel, [](long double x) { return std::asin(1 / x); }, 1, 1e6},
      {asec_kernel, [](long double x) { return std::acos(1 / x); }, 1, 1e6},
  };
  for (const Case& c : cases)
    for (int k = 0; k <= 200; ++k) {
      const double x = c.from + (c.to - c.from) * k / 200.0;
      const scalar_val r = run(c.kernel, x);
      EXPECT_LE(ulps(r.rp, c.reference(x)), REAL_ULPS) << x;
      EXPECT_EQ(r.ip, 0.0) << x;
    }
}

TEST(InverseTrigKernels, SmallPartsKeepTheirPrecision) {
  // Where a difference of nearly equal quantities would lose the small part.
  struct Case {
    const char* name;
    Kernel kernel;
    double re, im;
    ref_complex reference;
  };
  const Case cases[] = {
      // (|z + 1| - |z - 1|) / 2 near the imaginary axis.
      {"asin", asin_kernel, 1e-17, 1, std::asin(ref_complex(1e-17L, 1))},
      {"asinh", asinh_kernel, 1, 1e-17, std::asinh(ref_complex(1, 1e-17L))},
      // pi/2 - a small arccosine or arccotangent.
      {"acos", acos_kernel, 0.9999999999, 0, {std::acos(static_cast<long double>(0.9999999999)), 0}},
      {"acot", acot_kernel, 1e20, 0, {1e-20L, 0}},
      {"acot", acot_kernel, 1e20, 1e20, acot_reference({1e20L, 1e20L})},
      {"acot", acot_kernel, 1e-10, 2, acot_reference({1e-10L, 2})},
      // ln of a ratio near 1.
      {"atan", atan_kernel, 0, 1e-20, {0, 1e-20L}},
      {"atan", atan_kernel, 1, 1e-10, std::atan(ref_complex(1, 1e-10L))},
      {"atanh", atanh_kernel, 1e-10, 1, std::atanh(ref_complex(1e-10L, 1))},
      {"acoth", acoth_kernel, 1e-10, 2, std::atanh(ONE / ref_complex(1e-10L, 2))},
      // Close to a branch point, where the ratio's excess over 1 would round to -1.
      {"atanh", atanh_kernel, -1, 1e-12, std::atanh(ref_complex(-1, 1e-12L))},
      {"acoth", acoth_kernel, -0.9999999999999999, 0, acoth_inside(-0.9999999999999999)},
      {"atan", atan_kernel, 1e-12, -1, std::atan(ref_complex(1e-12L, -1))},
  };
  for (const Case& c : cases) {
    const scalar_val r = run(c.kernel, c.re, c.im);
    EXPECT_LE(ulps(r.rp, r.ip, c.reference), COMPLEX_ULPS)
        << c.name << "(" << c.re << ", " << c.im << ") = " << r.rp << ", " << r.ip;
  }
}

TEST(InverseTrigKernels, AcothIsAtanhOfTheReciprocalOnBothSidesOfItsCut) {
  // Just above and below (-1, 1), and far out, where 1/z is exact in doubles: 1/(x + iy) is
  // 1/x - iy/x^2 once y^2 is below the last place of x^2.
  const double points[][2] = {{0.5, 1e-300}, {0.5, -1e-300}, {-0.25, 1e-200}, {-0.25, -1e-200},
                              {0.5, 1e-20},  {-0.5, -1e-20}, {2, 1e-300},     {-4, -1e-300}};
  for (const auto& p : points) {
    const double x = p[0], y = p[1];
    const scalar_val a = run(acoth_kernel, x, y);
    const scalar_val b = run(atanh_kernel, 1 / x, -y / (x * x));
    EXPECT_LE(ulps(a.rp, a.ip, ref_complex(b.rp, b.ip)), COMPLEX_ULPS) << x << ", " << y;
  }
  // Far out: acoth z is about 1/z, as atanh 1/z is.
  const scalar_val far = run(acoth_kernel, 1e154, 1);
  const scalar_val reciprocal = run(atanh_kernel, 1e-154, -1e-308);
  EXPECT_LE(ulps(far.rp, far.ip, ref_complex(reciprocal.rp, reciprocal.ip)), COMPLEX_ULPS);
}

TEST(InverseTrigKernels, BranchCutsAndLimits) {
  using L = long double;
  const L pi = std::numbers::pi_v<L>;
  const L A = std::acosh(2.0L);   // 1.31695789692482
  const L B = std::asinh(1.0L);   // 0.881373587019543
  const L C = std::atanh(0.5L);   // 0.549306144334055
  const L ln3 = std::log(3.0L) / 2;
  EXPECT_EQ(std::round(A * 1e14L), 131695789692482.0L);
  EXPECT_EQ(std::round(B * 1e15L), 881373587019543.0L);
  EXPECT_EQ(std::round(C * 1e15L), 549306144334055.0L);
  struct Case {
    const char* name;
    Kernel kernel;
    double re, im;
    L out_re, out_im;
  };
  const Case cases[] = {
      {"asin", asin_kernel, 2, 0, pi / 2, -A},
      {"asin", asin_kernel, -2, 0, -pi / 2, A},
      {"acos", acos_kernel, 2, 0, 0, A},
      {"acos", acos_kernel, -2, 0, pi, -A},
      {"asin", asin_kernel, 0, 1, 0, B},
      {"acosh", acosh_kernel, -2, 0, A, pi},
      {"acosh", acosh_kernel, 0.5, 0, 0, std::acos(0.5L)},
      {"acosh", acosh_kernel, 0, 1, B, pi / 2},
      {"acosh", acosh_kernel, 0, -1, B, -pi / 2},
      {"asinh", asinh_kernel, 0, 2, A, pi / 2},
      {"asinh", asinh_kernel, 0, -2, -A, -pi / 2},
      {"atan", atan_kernel, 0, 2, pi / 2, ln3},
      {"atan", atan_kernel, 0, -2, -pi / 2, -ln3},
      {"atan", atan_kernel, 1e80, 1, pi / 2, 0},
      {"atan", atan_kernel, -1e80, 1, -pi / 2, 0},
      {"atanh", atanh_kernel, 2, 0, C, -pi / 2},
      {"atanh", atanh_kernel, -2, 0, -C, pi / 2},
      {"atanh", atanh_kernel, 1e200, 0, 0, -pi / 2},
      {"acoth", acoth_kernel, 2, 0, C, 0},
      {"acoth", acoth_kernel, 0.5, 0, C, pi / 2},
      // Far out acoth z is 1/z, not the limit 0.
      {"acoth", acoth_kernel, 1e154, 1, 1 / static_cast<L>(1e154), -1 / static_cast<L>(1e308)},
      {"acoth", acoth_kernel, 1e154, 0, std::atanh(1 / static_cast<L>(1e154)), 0},
      {"acot", acot_kernel, -1, 0, 3 * pi / 4, 0},
      {"acot", acot_kernel, 0, 0, pi / 2, 0},
      {"acot", acot_kernel, 0, 2, 0, -ln3},
      {"acot", acot_kernel, 0, -2, pi, ln3},
      {"acsc", acsc_kernel, 2, 0, pi / 6, 0},
      {"asec", asec_kernel, -1, 0, pi, 0},
      {"arg", arg_kernel, -1, 0, pi, 0},
      {"arg", arg_kernel, 3, 0, 0, 0},
      {"arg", arg_kernel, 0, 2, pi / 2, 0},
      {"arg", arg_kernel, 0, -2, -pi / 2, 0},
      {"arg", arg_kernel, -1, -1, -3 * pi / 4, 0},
  };
  for (const Case& c : cases) {
    const scalar_val r = run(c.kernel, c.re, c.im);
    EXPECT_LE(ulps(r.rp, r.ip, {c.out_re, c.out_im}), REAL_ULPS)
        << c.name << "(" << c.re << ", " << c.im << ") = " << r.rp << ", " << r.ip;
  }
  // Beyond 1e153 the real formulas take the logarithmic form.
  const scalar_val big = run(asin_kernel, 1e200);
  EXPECT_EQ(big.rp, PI / 2);
  EXPECT_LE(ulps(big.ip, -(std::log(static_cast<L>(1e200)) + std::log(2.0L))), REAL_ULPS);
}

TEST(InverseTrigKernels, MessageKeys) {
  struct Case {
    const char* name;
    Kernel kernel;
    double re, im;
    const char* key;
  };
  const Case cases[] = {
      {"atan", atan_kernel, 0, 1, "domain error"},
      {"atan", atan_kernel, 0, -1, "domain error"},
      {"acot", acot_kernel, 0, 1, "domain error"},
      {"atanh", atanh_kernel, 1, 0, "singularity"},
      {"atanh", atanh_kernel, -1, 0, "singularity"},
      {"acoth", acoth_kernel, 1, 0, "singularity"},
      {"acsc", acsc_kernel, 0, 0, "singularity"},
      {"asec", asec_kernel, 0, 0, "singularity"},
      {"acsch", acsch_kernel, 0, 0, "singularity"},
      {"asech", asech_kernel, 0, 0, "singularity"},
      {"arg", arg_kernel, 0, 0, "1.must be nonzero"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xfn_test::thrown_key([&] { run(c.kernel, c.re, c.im); }), c.key)
        << c.name << "(" << c.re << ", " << c.im << ")";
}

TEST(InverseTrigKernels, PointAngles) {
  using K2 = void (*)(scalar_val&, const scalar_val&, const scalar_val&);
  const auto angle_of = [](K2 k, double a, double b) {
    scalar_val out{NAN, NAN};
    k(out, {a, 0}, {b, 0});
    return out.rp;
  };
  EXPECT_EQ(angle_of(atan2_kernel, -1, 0), PI);
  EXPECT_EQ(angle_of(angle_kernel, -1, 0), PI);
  EXPECT_EQ(angle_of(atan2_kernel, -1, -0.0), PI);  // a zero b counts as +0
  EXPECT_EQ(angle_of(angle_kernel, -1, -0.0), PI);
  EXPECT_EQ(angle_of(atan2_kernel, 0, -1), -PI / 2);
  EXPECT_EQ(angle_of(angle_kernel, 0, -1), 3 * PI / 2);
  EXPECT_NEAR(angle_of(angle_kernel, 0, -1), 4.71238898038469, 1e-14);
  EXPECT_EQ(angle_of(angle_kernel, 1, 1), PI / 4);
  EXPECT_LE(ulps(angle_of(angle_kernel, 1, -1), 7 * std::numbers::pi_v<long double> / 4),
            REAL_ULPS);
  EXPECT_EQ(angle_of(angle_kernel, 2, 0), 0.0);
  const auto key = [](K2 k, scalar_val a, scalar_val b) {
    return xfn_test::thrown_key([&] {
      scalar_val out{};
      k(out, a, b);
    });
  };
  for (K2 k : {atan2_kernel, angle_kernel}) {
    EXPECT_EQ(key(k, {0, 0}, {0, 0}), "domain error");
    EXPECT_EQ(key(k, {1, 1}, {1, 0}), "1.must be real");
    EXPECT_EQ(key(k, {1, 0}, {1, 1}), "2.must be real");
  }
}

class InverseTrigEntries : public xfn_test::ValueTest {
 protected:
  static scalar_val number_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
  static const sMatrix* matrix_of(const Anyval* v) {
    return v != nullptr && v->type == Mat ? reinterpret_cast<const sMatrix*>(v) : nullptr;
  }
};

TEST_F(InverseTrigEntries, NumbersGoThroughTheKernels) {
  for (const Function& f : FUNCTIONS) {
    const scalar_val expected = run(f.kernel, 0.4, -1.3);
    const scalar_val got = number_of(f.entry(ctx(), number(0.4, -1.3)));
    EXPECT_EQ(got.rp, expected.rp) << f.name;
    EXPECT_EQ(got.ip, expected.ip) << f.name;
  }
  EXPECT_EQ(number_of(arg(ctx(), number(-1))).rp, PI);
}

TEST_F(InverseTrigEntries, RealVectorsKeepComplexResultsOnlyThroughNcVectorize) {
  // asin goes through tsNcVectorize: the second element is complex.
  const sMatrix* m = matrix_of(asin(ctx(), xfn_test::any(column({0.5, 2}))));
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.rvp[0], std::asin(0.5));
  EXPECT_EQ(m->data.ivp[0], 0.0);
  EXPECT_EQ(m->data.rvp[1], PI / 2);
  EXPECT_NEAR(m->data.ivp[1], -1.31695789692482, 1e-14);
  // A real vector inside the domain stays real.
  m = matrix_of(asin(ctx(), xfn_test::any(column({0.5, -0.25}))));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->data.ivp, nullptr);
  // acoth goes through tsVectorize: a real vector keeps only the real parts, while the
  // number 0.5 gives the complex value.
  m = matrix_of(acoth(ctx(), xfn_test::any(column({0.5}))));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_NEAR(m->data.rvp[0], 0.549306144334055, 1e-15);
  const scalar_val z = number_of(acoth(ctx(), number(0.5)));
  EXPECT_NEAR(z.rp, 0.549306144334055, 1e-15);
  EXPECT_EQ(z.ip, PI / 2);
}

TEST_F(InverseTrigEntries, ErrorsAndTheirArguments) {
  std::feclearexcept(FE_ALL_EXCEPT);
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {atan(ctx(), number(0, 1)), "domain error", 0},
      {atanh(ctx(), number(1)), "singularity", 0},
      {acsch(ctx(), number(0)), "singularity", 0},
      // ln 0 raises the division by zero.
      {acoth(ctx(), number(-1)), "singularity", 0},
      {arg(ctx(), number(0)), "must be nonzero", 1},
      {arg(ctx(), xfn_test::any(column({1, 0}))), "must be nonzero", 1},
      {atan2(ctx(), number(0), number(0)), "domain error", 0},
      {atan2(ctx(), number(1, 1), number(1)), "must be real", 1},
      {angle(ctx(), number(1), number(1, 1)), "must be real", 2},
      {atan2(ctx(), xfn_test::any(column({1, 2})), number(1, 1)), "must be real", 2},
      {angle(ctx(), number(1, 1), xfn_test::any(column({1, 2}))), "must be real", 1},
      {angle(ctx(), xfn_test::any(column({1, 2})), xfn_test::any(column({1, 2, 3}))),
       "array size mismatch", 0},
      {asin(ctx(), xfn_test::any(matrix({{1, 2}}))), "XfnMustBeScalarOrVector", 1},
      {acosh(ctx(), text("x")), "XfnMustBeScalarOrVector", 1},
      {atanh(ctx(), lambda()), "illegal context", 1},
      {atan2(ctx(), range(1, 2, 3), number(1)), "illegal context", 1},
      {atan2(ctx(), text("x"), number(1)), "XfnMustBeScalarOrVector", 1},
      {angle(ctx(), number(1), function()), "illegal context", 2},
      {angle(ctx(), number(1), xfn_test::any(matrix({{1, 2}, {3, 4}}))),
       "XfnMustBeScalarOrVector", 2},
      {angle(ctx(), xfn_test::any(column({1})), text("x")), "XfnMustBeScalarOrVector", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xfn_test::key_of(c.result), c.key);
    if (c.result->type == Err) {
      EXPECT_EQ(xfn_test::argno_of(c.result), c.argno) << c.key;
    }
  }
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

TEST_F(InverseTrigEntries, AnglesPairNumbersAndVectors) {
  const double xs[] = {-1, 0, 1};
  const double ys[] = {0, -1, 1};
  Anyval* a = xfn_test::any(column({-1, 0, 1}));
  Anyval* b = xfn_test::any(column({0, -1, 1}));
  const Anyval* both = angle(ctx(), a, b);
  const Anyval* with_number = atan2(ctx(), a, number(1));
  const Anyval* number_with = atan2(ctx(), number(1), b);
  ASSERT_NE(matrix_of(both), nullptr);
  ASSERT_NE(matrix_of(with_number), nullptr);
  ASSERT_NE(matrix_of(number_with), nullptr);
  for (int i = 0; i < 3; ++i) {
    scalar_val expected{};
    angle_kernel(expected, {xs[i], 0}, {ys[i], 0});
    EXPECT_EQ(at(both, i, 0).rp, expected.rp) << i;
    atan2_kernel(expected, {xs[i], 0}, {1, 0});
    EXPECT_EQ(at(with_number, i, 0).rp, expected.rp) << i;
    atan2_kernel(expected, {1, 0}, {ys[i], 0});
    EXPECT_EQ(at(number_with, i, 0).rp, expected.rp) << i;
  }
  EXPECT_EQ(at(both, 0, 0).rp, PI);
  EXPECT_EQ(at(both, 1, 0).rp, 3 * PI / 2);
  EXPECT_EQ(number_of(atan2(ctx(), number(-1), number(0))).rp, PI);
  EXPECT_EQ(number_of(angle(ctx(), number(0), number(-1))).rp, 3 * PI / 2);
}

}  // namespace
