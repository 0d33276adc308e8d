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

// x^2 + y^2 - 1 and ln |x + iy| where the sum of squares nearly cancels against 1.
// References: the exact rational value of x^2 + y^2 - 1 at the doubles' values (Python's
// fractions), its logarithm ln(1 + d) / 2 by Python's decimal at 80 digits.
TEST(ComplexHelpers, SumOfSquaresMinusOneAndLogModulusNearTheUnitCircle) {
  struct Case {
    double x, y;
    long double x2y2m1, log_modulus;
  };
  const Case cases[] = {
      {0.6, 0.8, 4.440892098500626408213560e-17L, 2.220446049250313154802973e-17L},
      {0.5403023058681398, 0.8414709848078965, 4.845676792606736695250963e-17L,
       2.422838396303368288924022e-17L},
      {1.0000000001462228, 1.8118768120838455e-10, 2.924456233275619710280595e-10L,
       1.462228116423998748673367e-10L},
      {0.9999999999999999, 1e-08, -1.220446049250312915742625e-16L,
       -6.102230246251564951085266e-17L},
      {0.7071067811865476, -0.7071067811865475, -2.029307271513904031181363e-17L,
       -1.014653635756952025885902e-17L},
      {-3.0, 4.0, 24.0L, 1.609437912434100374600759L},
  };
  // A few units of extended precision (2^-64 relative).
  constexpr long double RELATIVE = 0x1p-61L;
  for (const Case& c : cases) {
    const long double d = x2y2m1(c.x, c.y);
    EXPECT_LE(std::fabs(d - c.x2y2m1), RELATIVE * std::fabs(c.x2y2m1)) << c.x << " " << c.y;
    const long double l = log_modulus(c.x, c.y);
    EXPECT_LE(std::fabs(l - c.log_modulus), RELATIVE * std::fabs(c.log_modulus))
        << c.x << " " << c.y;
  }
}

TEST(ComplexHelpers, LogModulusAtTheEndsOfTheRange) {
  // ln |z| of parts whose squares leave the double range: ln(sqrt 2 * 1.7e308) and
  // ln(sqrt 2 * 5e-324) (references from Python's decimal).
  EXPECT_NEAR(static_cast<double>(log_modulus(1.7e308, -1.7e308)), 710.0734104835082137, 2e-13);
  EXPECT_NEAR(static_cast<double>(log_modulus(-5e-324, 5e-324)), -744.0934983311012897, 2e-13);
  EXPECT_EQ(log_modulus(1.0, 0.0), 0.0L);
  EXPECT_EQ(x2y2m1(1.0, 0.0), 0.0L);
}

}  // namespace
