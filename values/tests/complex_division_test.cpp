// The complex divisions: each against std::complex on ordinary operands, then the edge rules
// that tell them apart.
#include "values/complex_division.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <limits>

namespace {

constexpr double EPS = std::numeric_limits<double>::epsilon();
constexpr double INF = std::numeric_limits<double>::infinity();

// Both parts within a few ulps of the quotient's modulus; a NaN never passes.
bool near(ts::ComplexQuotient<double> got, std::complex<double> want) {
  const double tol = 8 * EPS * std::abs(want);
  return std::fabs(got.re - want.real()) <= tol && std::fabs(got.im - want.imag()) <= tol;
}

using Division = ts::ComplexQuotient<double> (*)(double, double, double, double);

struct Variant {
  const char* name;
  Division divide;
};

const Variant VARIANTS[] = {
    {"smith", [](double a, double b, double c, double d) { return ts::smith_quotient(a, b, c, d); }},
    {"axes exact", ts::smith_quotient_axes_exact<double>},
    {"operator", ts::operator_quotient<double>},
    {"modulus squared", ts::modulus_squared_quotient<double>},
    {"scaled", ts::scaled_quotient<double>},
};

TEST(ComplexDivision, EveryVariantMatchesStdComplex) {
  const std::complex<double> values[] = {{1, 0},   {0, 2},     {3, -4},  {-2.5, 0.5}, {-1, -1},
                                         {1, -1},  {1e-3, 7},  {6, 1e-3}, {-8, 0},    {0, -3}};
  for (const Variant& v : VARIANTS) {
    for (const auto& a : values) {
      for (const auto& b : values) {
        EXPECT_TRUE(near(v.divide(a.real(), a.imag(), b.real(), b.imag()), a / b))
            << v.name << ": " << a << " / " << b;
      }
    }
  }
}

TEST(ComplexDivision, SmithAndScaledKeepLargeDivisorsInRange) {
  // |b|^2 overflows a double: the unscaled division loses the answer, the others keep it.
  const std::complex<double> a{1e300, 1e300};
  const std::complex<double> b{2e300, 1e300};
  const std::complex<double> want{0.6, 0.2};
  EXPECT_TRUE(near(ts::smith_quotient(a.real(), a.imag(), b.real(), b.imag()), want));
  EXPECT_TRUE(near(ts::scaled_quotient(a.real(), a.imag(), b.real(), b.imag()), want));
  EXPECT_FALSE(near(ts::modulus_squared_quotient(a.real(), a.imag(), b.real(), b.imag()), want));
}

TEST(ComplexDivision, OperatorKeepsZeroPartsOverARealDivisor) {
  const auto q = ts::operator_quotient(0.0, 5.0, 0.0, 0.0);
  EXPECT_EQ(q.re, 0.0);  // 0 / 0
  EXPECT_EQ(q.im, INF);  // 5 / 0
  const auto axis = ts::operator_quotient(3.0, 0.0, 0.0, -2.0);
  EXPECT_EQ(axis.re, 0.0);
  EXPECT_EQ(axis.im, 1.5);
}

TEST(ComplexDivision, ExactAxesRaiseDivisionByZeroForZeroDivisor) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto q = ts::smith_quotient_axes_exact(1.0, -1.0, 0.0, 0.0);
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  EXPECT_EQ(q.re, INF);
  EXPECT_EQ(q.im, -INF);
  // Plain Smith gives 0 / 0 there.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isnan(ts::smith_quotient(1.0, -1.0, 0.0, 0.0).re));
  // An infinite dividend part over a real divisor is not multiplied by a zero ratio.
  const auto inf = ts::smith_quotient_axes_exact(INF, 1.0, 2.0, 0.0);
  EXPECT_EQ(inf.re, INF);
  EXPECT_EQ(inf.im, 0.5);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ComplexDivision, SmithTakesEveryQuotientThroughTheRatio) {
  const auto zero_safe = [](double p, double q) { return p == 0 ? 0.0 : p / q; };
  const auto q = ts::smith_quotient(0.0, 0.0, 0.0, 0.0, zero_safe);
  EXPECT_EQ(q.re, 0.0);
  EXPECT_EQ(q.im, 0.0);
  const auto wide = ts::smith_quotient<long double>(1, 2, 3, 4, zero_safe);
  EXPECT_NEAR(static_cast<double>(wide.re), 0.44, 1e-15);
  EXPECT_NEAR(static_cast<double>(wide.im), 0.08, 1e-15);
}

}  // namespace
