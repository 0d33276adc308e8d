// Complex arithmetic on DCOMPLEX, against fixed answers and against std::complex.
#include "values/complex_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace {

constexpr double EPS = std::numeric_limits<double>::epsilon();

// Relative closeness within a few ulps; a NaN never passes.
bool near(double got, double want, double ulps = 4) {
  const double scale = std::max({std::fabs(got), std::fabs(want), 1e-300});
  return std::fabs(got - want) <= ulps * EPS * scale;
}

TEST(ComplexHelpers, FixedAnswers) {
  const DCOMPLEX q = Cdiv(Complex(1, 0), Complex(0, 2));
  EXPECT_EQ(q.r, 0.0);
  EXPECT_EQ(q.i, -0.5);
  EXPECT_EQ(Cabs(Complex(3, 4)), 5.0);
  const DCOMPLEX r = Csqrt(Complex(-4, 0));
  EXPECT_EQ(r.r, 0.0);
  EXPECT_EQ(r.i, 2.0);

  const DCOMPLEX zero = Csqrt(Complex(0, 0));
  EXPECT_EQ(zero.r, 0.0);
  EXPECT_EQ(zero.i, 0.0);
  EXPECT_EQ(Cabs(Complex(-7, 0)), 7.0);
  EXPECT_EQ(Cabs(Complex(0, -2)), 2.0);
}

TEST(ComplexHelpers, ArithmeticMatchesStdComplex) {
  const std::complex<double> values[] = {{1, 0},   {0, 2},    {3, -4},   {-2.5, 0.5},
                                         {-1, -1}, {1e-3, 7}, {6, 1e-3}, {-8, 0}};
  for (const auto& a : values) {
    for (const auto& b : values) {
      SCOPED_TRACE(::testing::Message() << a << " and " << b);
      const DCOMPLEX x = Complex(a.real(), a.imag());
      const DCOMPLEX y = Complex(b.real(), b.imag());
      const auto check = [](DCOMPLEX got, std::complex<double> want) {
        EXPECT_TRUE(near(got.r, want.real()) || std::fabs(got.r - want.real()) < 8 * EPS)
            << got.r << " vs " << want.real();
        EXPECT_TRUE(near(got.i, want.imag()) || std::fabs(got.i - want.imag()) < 8 * EPS)
            << got.i << " vs " << want.imag();
      };
      check(Cadd(x, y), a + b);
      check(Csub(x, y), a - b);
      check(Cmul(x, y), a * b);
      check(Cdiv(x, y), a / b);
    }
    const DCOMPLEX z = Complex(a.real(), a.imag());
    const DCOMPLEX c = Conjg(z);
    EXPECT_EQ(c.r, a.real());
    EXPECT_EQ(c.i, -a.imag());
    const DCOMPLEX s = RCmul(-2, z);
    EXPECT_EQ(s.r, -2 * a.real());
    EXPECT_EQ(s.i, -2 * a.imag());
    EXPECT_TRUE(near(Cabs(z), std::abs(a)));
    const DCOMPLEX root = Csqrt(z);
    const std::complex<double> want = std::sqrt(a);
    EXPECT_TRUE(near(root.r, want.real()) || std::fabs(root.r - want.real()) < 8 * EPS);
    EXPECT_TRUE(near(root.i, want.imag()) || std::fabs(root.i - want.imag()) < 8 * EPS);
  }
}

TEST(ComplexHelpers, NoOverflowInIntermediates) {
  // The squares of these parts overflow; the scaled algorithms do not.
  EXPECT_TRUE(near(Cabs(Complex(3e300, 4e300)), 5e300));
  const DCOMPLEX q = Cdiv(Complex(1e300, 1e300), Complex(1e300, 1e300));
  EXPECT_TRUE(near(q.r, 1.0));
  EXPECT_EQ(q.i, 0.0);
  const DCOMPLEX r = Csqrt(Complex(-1e300, 1e300));
  EXPECT_TRUE(std::isfinite(r.r) && std::isfinite(r.i));
  EXPECT_GT(r.i, 0.0);
}

}  // namespace
