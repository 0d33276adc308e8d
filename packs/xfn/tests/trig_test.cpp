// The circular and hyperbolic functions: accuracy against extended-precision references,
// the guards and poles, and the entries' dispatch.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <complex>

#include "ulp_distance.h"
#include "value_fixture.h"
#include "xfn/trig.h"

namespace {

using xfn_test::ref_complex;
using xfn_test::ulps;

// Library values are within half a unit; a formula adds a few roundings of extended
// products and one final rounding.
constexpr double REAL_ULPS = 1;
constexpr double COMPLEX_ULPS = 2;
// The octant reduction and rational approximation of the real cotangent.
constexpr double COT_REAL_ULPS = 2;

using Kernel = void (*)(scalar_val&, const scalar_val&);
using Entry = Anyval* (*)(XfnCallContext*, Anyval*);

struct Function {
  const char* name;
  Kernel kernel;
  Entry entry;
  ref_complex (*reference)(ref_complex);
};

const ref_complex ONE{1, 0};

const Function FUNCTIONS[] = {
    {"sin", sin_kernel, sin, [](ref_complex z) { return std::sin(z); }},
    {"cos", cos_kernel, cos, [](ref_complex z) { return std::cos(z); }},
    {"tan", tan_kernel, tan, [](ref_complex z) { return std::tan(z); }},
    {"cot", cot_kernel, cot, [](ref_complex z) { return ONE / std::tan(z); }},
    {"sec", sec_kernel, sec, [](ref_complex z) { return ONE / std::cos(z); }},
    {"csc", csc_kernel, csc, [](ref_complex z) { return ONE / std::sin(z); }},
    {"sinh", sinh_kernel, sinh, [](ref_complex z) { return std::sinh(z); }},
    {"cosh", cosh_kernel, cosh, [](ref_complex z) { return std::cosh(z); }},
    {"tanh", tanh_kernel, tanh, [](ref_complex z) { return std::tanh(z); }},
    {"coth", coth_kernel, coth, [](ref_complex z) { return ONE / std::tanh(z); }},
    {"sech", sech_kernel, sech, [](ref_complex z) { return ONE / std::cosh(z); }},
    {"csch", csch_kernel, csch, [](ref_complex z) { return ONE / std::sinh(z); }},
};

TEST(UlpDistance, NanAndInfinityNeverPass) {
  constexpr double ANY = 1e300;
  EXPECT_FALSE(ulps(NAN, 1.0L) <= ANY);
  EXPECT_FALSE(ulps(1.0, static_cast<long double>(NAN)) <= ANY);
  EXPECT_FALSE(ulps(1.0, NAN, ref_complex(1, 0)) <= ANY);
  EXPECT_FALSE(ulps(1.0, 0.0, ref_complex(1, NAN)) <= ANY);
  EXPECT_FALSE(ulps(INFINITY, 1.0L) <= ANY);
  EXPECT_FALSE(ulps(DBL_MAX, static_cast<long double>(INFINITY)) <= ANY);
  EXPECT_EQ(ulps(1.0, 1.0L), 0.0);
  EXPECT_EQ(ulps(std::nextafter(1.0, 2.0), 1.0L), 1.0);
}

scalar_val run(Kernel k, double re, double im = 0) {
  scalar_val out{NAN, NAN};
  k(out, {re, im});
  return out;
}

TEST(TrigKernels, ComplexArgumentsWithinUlpsOfReference) {
  const double xs[] = {-3.7, -1.2, -0.4, 0.3, 0.9, 2.5, 6.1};
  const double ys[] = {-2.2, -0.6, 0.5, 1.7, 9.3};
  for (const Function& f : FUNCTIONS)
    for (double x : xs)
      for (double y : ys) {
        const scalar_val r = run(f.kernel, x, y);
        EXPECT_LE(ulps(r.rp, r.ip, f.reference({x, y})), COMPLEX_ULPS)
            << f.name << "(" << x << ", " << y << ") = " << r.rp << ", " << r.ip;
      }
}

TEST(TrigKernels, RealArgumentsWithinUlpsOfReference) {
  const double xs[] = {1e-300, 1e-8, 0.5, 1, 2, 3, 10, 100, 12345.678, 1e6, 1e11, 1e12};
  for (const Function& f : FUNCTIONS) {
    const bool hyperbolic = std::string(f.name).size() == 4;
    for (double x : xs)
      for (double sign : {1.0, -1.0}) {
        const double v = sign * x;
        if (hyperbolic && std::fabs(v) > 700) continue;
        const scalar_val r = run(f.kernel, v);
        const double tolerance = std::string(f.name) == "cot" ? COT_REAL_ULPS : REAL_ULPS;
        EXPECT_LE(ulps(r.rp, r.ip, f.reference({v, 0})), tolerance)
            << f.name << "(" << v << ") = " << r.rp << ", " << r.ip;
      }
  }
}

TEST(TrigKernels, ImaginaryArgumentsWithinUlpsOfReference) {
  const double ys[] = {1e-300, 1e-8, 0.5, 1, 2, 3, 10, 100};
  for (const Function& f : FUNCTIONS)
    for (double y : ys)
      for (double sign : {1.0, -1.0}) {
        const scalar_val r = run(f.kernel, 0, sign * y);
        EXPECT_LE(ulps(r.rp, r.ip, f.reference({0, sign * y})), REAL_ULPS)
            << f.name << "(i " << sign * y << ") = " << r.rp << ", " << r.ip;
      }
}

TEST(TrigKernels, RealCotangentIsOddAndMatchesTheQuotient) {
  for (double x = 1e-9; x < 1e12; x *= 1.37) {
    const double c = cot_real(x);
    EXPECT_EQ(cot_real(-x), -c) << x;
    const long double reference = std::cos(static_cast<long double>(x)) /
                                  std::sin(static_cast<long double>(x));
    EXPECT_LE(ulps(c, reference), COT_REAL_ULPS) << x;
  }
  // Beyond 2^30 the reduction gives way to the library tangent.
  const double big = 2147483648.0;
  EXPECT_EQ(cot_real(big), 1.0 / std::tan(big));
  EXPECT_EQ(cot_real(-big), 1.0 / std::tan(-big));
}

TEST(TrigKernels, ComplexCotangentNearTheRealZeros) {
  // |cosh 2y - cos 2x| is small here: its non-cancelling form 2 (sinh^2 y + sin^2 x) keeps
  // the digits.
  const double points[][2] = {{0.001, 0.001}, {0.1, 0.1}, {-0.2, 0.2}, {0.05, -0.3},
                              {3.2, 0.01},    {-6.3, 0.02}, {100 * M_PI, 1e-3}};
  for (const auto& p : points) {
    scalar_val r{};
    cot_complex(r, {p[0], p[1]});
    const ref_complex reference = ONE / std::tan(ref_complex(p[0], p[1]));
    EXPECT_LE(ulps(r.rp, r.ip, reference), 4) << p[0] << ", " << p[1];
  }
}

TEST(TrigKernels, GuardsSaturationAndPoles) {
  struct Case {
    const char* name;
    Kernel kernel;
    double re, im;
    double out_re, out_im;
  };
  const Case cases[] = {
      {"tan saturates", tan_kernel, 1, 26, 0, 1},
      {"tan saturates below", tan_kernel, 1, -26, 0, -1},
      {"tanh saturates", tanh_kernel, -30, 5, -1, 0},
      {"tanh saturates above", tanh_kernel, 26, -1, 1, 0},
      // Beyond 746 even the smallest subnormal exceeds the result.
      {"sec underflows", sec_kernel, 1, 747, 0, 0},
      {"csc underflows", csc_kernel, 1, -747, 0, 0},
      {"sech underflows", sech_kernel, 747, 0, 0, 0},
      {"csch underflows", csch_kernel, -747, 3, 0, 0},
  };
  for (const Case& c : cases) {
    const scalar_val r = run(c.kernel, c.re, c.im);
    EXPECT_EQ(r.rp, c.out_re) << c.name;
    EXPECT_EQ(r.ip, c.out_im) << c.name;
  }
  // An imaginary argument: sin 2i = i sinh 2, cos 2i = cosh 2, exactly on the axes.
  const scalar_val s = run(sin_kernel, 0, 2);
  EXPECT_EQ(s.rp, 0.0);
  EXPECT_NEAR(s.ip, 3.62686040784702, 5e-15);
  const scalar_val c = run(cos_kernel, 0, 2);
  EXPECT_NEAR(c.rp, 3.76219569108363, 5e-15);
  EXPECT_EQ(c.ip, 0.0);
}

TEST(TrigKernels, ExactGuardValuesTakeTheOrdinaryFormula) {
  // Comparisons with the guards are strict.
  EXPECT_LE(ulps(run(sin_kernel, 1e12).rp, std::sin(1e12L)), REAL_ULPS);
  const scalar_val t = run(tan_kernel, 0.5, 25);
  EXPECT_EQ(t.ip, 1.0);  // tanh 50 rounds to 1, but through the formula
  EXPECT_NE(t.rp, 0.0);
  // Up to the guard the results are computed, subnormal ones included.
  const scalar_val s = run(sech_kernel, 709, 0);
  EXPECT_GT(s.rp, 0.0);
  EXPECT_LE(ulps(s.rp, 1 / std::cosh(709.0L)), REAL_ULPS);
  EXPECT_GT(run(sec_kernel, 0.5, 744).rp, 0.0);
  EXPECT_GT(run(sech_kernel, 744, 0).rp, 0.0);
}

TEST(TrigKernels, MessageKeys) {
  struct Case {
    const char* name;
    Kernel kernel;
    double re, im;
    const char* key;
  };
  const Case cases[] = {
      {"sin", sin_kernel, 1e13, 0, "significance lost"},
      {"sin", sin_kernel, -1e13, 2, "significance lost"},
      {"cos", cos_kernel, 2e12, 0, "significance lost"},
      {"tan", tan_kernel, 1e13, 30, "significance lost"},
      {"cot", cot_kernel, 1e13, 0, "significance lost"},
      {"sec", sec_kernel, 1e13, 1, "significance lost"},
      {"csc", csc_kernel, -1e13, 0, "significance lost"},
      {"sinh", sinh_kernel, 2e12, 0, "overflow"},
      {"cosh", cosh_kernel, -2e12, 1, "overflow"},
      {"cot", cot_kernel, 0, 0, "singularity"},
      {"csc", csc_kernel, 0, 0, "singularity"},
      {"coth", coth_kernel, 0, 0, "singularity"},
      {"csch", csch_kernel, 0, 0, "singularity"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xfn_test::thrown_key([&] { run(c.kernel, c.re, c.im); }), c.key)
        << c.name << "(" << c.re << ", " << c.im << ")";
}

class TrigEntries : public xfn_test::ValueTest {
 protected:
  // A number result's parts, (NaN, NaN) for anything else.
  static scalar_val number_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
};

TEST_F(TrigEntries, NumbersGoThroughTheKernels) {
  for (const Function& f : FUNCTIONS) {
    const scalar_val expected = run(f.kernel, 0.7, -0.3);
    const scalar_val got = number_of(f.entry(ctx(), number(0.7, -0.3)));
    EXPECT_EQ(got.rp, expected.rp) << f.name;
    EXPECT_EQ(got.ip, expected.ip) << f.name;
  }
}

TEST_F(TrigEntries, VectorsElementByElement) {
  Anyval* r = cos(ctx(), xfn_test::any(column({0, M_PI / 2})));
  ASSERT_EQ(r->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(m->data.dims[0], 2);
  EXPECT_EQ(m->data.dims[1], 1);
  EXPECT_EQ(m->data.ivp, nullptr);  // a real vector stays real
  EXPECT_EQ(at(r, 0, 0).rp, 1.0);
  EXPECT_EQ(at(r, 1, 0).rp, std::cos(M_PI / 2));

  Anyval* c = sinh(ctx(), xfn_test::any(matrix({{1}, {0}}, {{1}, {2}})));
  const scalar_val expected = run(sinh_kernel, 1, 1);
  EXPECT_EQ(at(c, 0, 0).rp, expected.rp);
  EXPECT_EQ(at(c, 0, 0).ip, expected.ip);
  EXPECT_EQ(at(c, 1, 0).ip, std::sin(2.0));
}

TEST_F(TrigEntries, WrongKindsNameArgumentOne) {
  struct Case {
    Anyval* value;
    const char* key;
  };
  const Case cases[] = {
      {xfn_test::any(matrix({{1, 2}, {3, 4}})), "XfnMustBeScalarOrVector"},
      {xfn_test::any(matrix({{1, 2}})), "XfnMustBeScalarOrVector"},
      {text("pi"), "XfnMustBeScalarOrVector"},
      {xfn_test::any(list({number(1)})), "XfnMustBeScalarOrVector"},
      {function(), "illegal context"},
      {lambda(), "illegal context"},
      {range(1, 2, 3), "illegal context"},
  };
  for (const Function& f : FUNCTIONS)
    for (const Case& c : cases) {
      Anyval* r = f.entry(ctx(), c.value);
      EXPECT_EQ(xfn_test::key_of(r), c.key) << f.name;
      if (r->type == Err) {
        EXPECT_EQ(xfn_test::argno_of(r), 1) << f.name;
      }
    }
}

TEST_F(TrigEntries, KernelKeysCarryNoArgumentNumber) {
  Anyval* r = sin(ctx(), number(1e13));
  EXPECT_EQ(xfn_test::key_of(r), "significance lost");
  EXPECT_EQ(xfn_test::argno_of(r), 0);
  r = cot(ctx(), number(0));
  EXPECT_EQ(xfn_test::key_of(r), "singularity");
  EXPECT_EQ(xfn_test::argno_of(r), 0);
}

TEST_F(TrigEntries, FloatingPointFaultsBecomeErrorsAndLeaveNoTrace) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // cosh 800 is beyond the double range; the library raises the overflow.
  EXPECT_EQ(xfn_test::key_of(cosh(ctx(), number(800))), "overflow");
  EXPECT_EQ(xfn_test::key_of(sinh(ctx(), number(-800))), "overflow");
  EXPECT_EQ(xfn_test::key_of(sin(ctx(), number(1, 800))), "overflow");
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
  // The next call starts clean.
  EXPECT_EQ(number_of(cosh(ctx(), number(0))).rp, 1.0);
}

TEST_F(TrigEntries, AFailingElementFailsTheWholeVector) {
  Anyval* r = cot(ctx(), xfn_test::any(column({1, 0, 2})));
  EXPECT_EQ(xfn_test::key_of(r), "singularity");
  r = tan(ctx(), xfn_test::any(column({1, 1e13})));
  EXPECT_EQ(xfn_test::key_of(r), "significance lost");
  r = cosh(ctx(), xfn_test::any(column({1, 800})));
  EXPECT_EQ(xfn_test::key_of(r), "overflow");
}

TEST_F(TrigEntries, LargeImaginaryPartsStayInRange) {
  // Squares of cosh near the 706 guard and quotients of large hyperbolic values stay inside
  // the extended range: finite results, no overflow.
  const struct {
    Entry entry;
    Kernel kernel;
    double re, im;
    ref_complex (*reference)(ref_complex);
  } cases[] = {
      {sec, sec_kernel, 0.5, 700, [](ref_complex z) { return ONE / std::cos(z); }},
      {csc, csc_kernel, 0.5, -700, [](ref_complex z) { return ONE / std::sin(z); }},
      {sech, sech_kernel, 700, 0.5, [](ref_complex z) { return ONE / std::cosh(z); }},
      {csch, csch_kernel, -700, 0.5, [](ref_complex z) { return ONE / std::sinh(z); }},
      {coth, coth_kernel, 600, 0.5, [](ref_complex z) { return ONE / std::tanh(z); }},
      {cot, cot_kernel, 0.5, 400, [](ref_complex z) { return ONE / std::tan(z); }},
  };
  for (const auto& c : cases) {
    const scalar_val r = number_of(c.entry(ctx(), number(c.re, c.im)));
    EXPECT_LE(ulps(r.rp, r.ip, c.reference({c.re, c.im})), COMPLEX_ULPS) << c.re << ", " << c.im;
  }
}

}  // namespace
