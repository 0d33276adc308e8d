// The power kernel: its special rules, integer powers against repeated multiplication and
// the general form against a long double reference.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>

#include "arithmetic_fixture.h"
#include "platform/fp_guard.h"
#include "testsupport/thrown.h"
#include "valuehelpers/builtin_entry.h"
#include "xfn/arithmetic.h"
#include "xfn/powers.h"

namespace {

using arith_test::cplx;
using arith_test::EPS;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;

cplx power(cplx z, cplx w) {
  scalar_val r{};
  tspwr(r, {z.real(), z.imag()}, {w.real(), w.imag()});
  return {r.rp, r.ip};
}

// The key tspwr throws, "" when it throws none.
std::string thrown(cplx z, cplx w) {
  return ts::testing::thrown_key([&] { power(z, w); });
}

TEST(PowerKernel, SpecialRules) {
  const struct {
    cplx z, w, expected;
  } exact[] = {
      {0, 0, 1},        // 0^0
      {{3, 4}, 0, 1},   // anything to 0
      {0, {-1, 1}, 0},  // 0 to a complex power with negative real part
      {0, 2.5, 0},
      {4, 0.5, 2},           // real non-negative base: pow
      {{0, 1}, 3, {0, -1}},  // pure imaginary base, whole exponent: exact
      {{0, 1}, -1, {0, -1}},
      {{0, 1}, -2, -1},
      {{0, 2}, 4, 16},
      {{0, -2}, 3, {0, 8}},
      {{1, 1}, 2, {0, 2}},  // exponent 2: exact square
      {-2, 3, -8},          // real negative base, whole exponent
      {-2, -2, 0.25},
      {{1.5, -7}, 1, {1.5, -7}},  // exponent 1: unchanged
      {{1, 1}, -1, {0.5, -0.5}},
      {-2e307, 1, -2e307},  // the overflow test is signed
  };
  for (const auto& c : exact) EXPECT_EQ(power(c.z, c.w), c.expected) << c.z << "^" << c.w;

  EXPECT_EQ(thrown(0, -1), "singularity");
  EXPECT_EQ(thrown(0, -0.5), "singularity");
  EXPECT_EQ(thrown(2e307, 1), "overflow");  // z^1 is z, but still tested
  EXPECT_EQ(thrown({0, 2e307}, 1), "overflow");
  EXPECT_EQ(thrown(10, 400), "overflow");
  EXPECT_EQ(thrown(10, 307.5), "overflow");
  EXPECT_EQ(thrown({0, 10}, 307.5), "overflow");  // the general form
}

TEST(PowerKernel, PrincipalValues) {
  const cplx root = power(-8, 1.0 / 3);
  EXPECT_TRUE(near(root, {1, std::sqrt(3.0)}, FEW_ROUNDINGS)) << root;
  EXPECT_TRUE(near(power(-4, 0.5), {0, 2}, FEW_ROUNDINGS));
  EXPECT_TRUE(near(power({0, 1}, {0, 1}), {std::exp(-M_PI / 2), 0}, FEW_ROUNDINGS));
}

// Whole exponents with both parts non-zero go through squaring: compare with multiplying
// out one factor at a time in long double.
TEST(PowerKernel, IntegerPowersMatchRepeatedMultiplication) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> d(-1.5, 1.5);
  for (int trial = 0; trial < 40; ++trial) {
    const cplx z(d(gen), d(gen));
    for (int n = -12; n <= 12; ++n) {
      std::complex<long double> expected = 1;
      const std::complex<long double> factor =
          n >= 0 ? std::complex<long double>(z.real(), z.imag())
                 : 1.0L / std::complex<long double>(z.real(), z.imag());
      for (int k = 0; k < std::abs(n); ++k) expected *= factor;
      const cplx e(static_cast<double>(expected.real()), static_cast<double>(expected.imag()));
      // The reciprocal's rounding grows |n|-fold; each of the few products rounds once more.
      const double tol = 32 * EPS * std::max(1.0, std::abs(e));
      EXPECT_TRUE(near(power(z, n), e, tol))
          << z << "^" << n << " = " << power(z, n) << " vs " << e;
    }
  }
}

TEST(PowerKernel, GeneralFormAgainstLongDouble) {
  const struct {
    cplx z, w;
  } cases[] = {
      {{1, 2}, {0.5, 0.25}}, {-3, 0.7}, {{0, -2}, 1.5}, {{2, -1}, {-1.5, 2}}, {{1e-3, 5}, 2.5}};
  for (const auto& c : cases) {
    const std::complex<long double> z(c.z.real(), c.z.imag());
    const std::complex<long double> w(c.w.real(), c.w.imag());
    const std::complex<long double> r = std::exp(w * std::log(z));
    const cplx expected(static_cast<double>(r.real()), static_cast<double>(r.imag()));
    EXPECT_TRUE(near(power(c.z, c.w), expected, FEW_ROUNDINGS)) << c.z << "^" << c.w;
  }
}

// Overflow of a whole power is left to the floating-point flags (no test of the result).
TEST(PowerKernel, WholePowerOverflowRaisesTheFlag) {
  ts::FpGuard guard;
  power({1e200, 1e200}, 3);
  EXPECT_EQ(guard.check(), ts::FpFault::overflow);
}

}  // namespace
