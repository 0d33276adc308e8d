// Double-double arithmetic: exact product errors by both methods, and quotients, roots and
// fused forms to about 100 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "double_double.h"

namespace {

using eigen_detail::DD;

// |got - expected| relative to |expected|, each a double-double, the difference in
// double-double.
double relative_error(const DD& got, const DD& expected) {
  return std::fabs((got - expected).hi) / std::fabs(expected.hi);
}

TEST(DoubleDouble, DekkerAndFusedProductErrorsAgree) {
  const double cases[][2] = {
      {1.0 / 3.0, 3.0},        {0.1, 0.7},           {-1.0000000000000002, 1.0000000000000002},
      {1e150, 3e150},          {1e-150, 7e-140},     {123456789.123, -987654321.987},
      {0x1p500, 0x1.fffffffffffffp0}, {0.0, 5.0},    {-0.0, 1.0},
  };
  for (const auto& c : cases) {
    const double p = c[0] * c[1];
    EXPECT_EQ(dd_detail::DekkerProduct::error(c[0], c[1], p),
              dd_detail::FmaProduct::error(c[0], c[1], p))
        << c[0] << " * " << c[1];
  }
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < 1000; ++k) {
    const double a = std::ldexp(u(random), k % 200 - 100), b = std::ldexp(u(random), k % 77);
    const double p = a * b;
    ASSERT_EQ(dd_detail::DekkerProduct::error(a, b, p), dd_detail::FmaProduct::error(a, b, p));
  }
}

// hi with a lower part of at most half its last place.
DD number(double hi, double fraction) { return DD(hi, hi * fraction * 0x1p-54); }

TEST(DoubleDouble, OperationsKeepAbout100Bits) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double bound = 0x1p-100;
  for (int k = 0; k < 500; ++k) {
    const DD a = number(u(random), u(random)), b = number(u(random) + 2.0, u(random));
    const DD c = number(u(random), u(random));
    EXPECT_LT(relative_error((a / b) * b, a), bound);
    const DD r = sqrt(b);
    EXPECT_LT(relative_error(r * r, b), bound);
    // The fused forms agree with the separately rounded ones to the same order.
    EXPECT_LT(std::fabs((sub_product(a, b, c) - (a - b * c)).hi), bound * 4);
    EXPECT_LT(std::fabs((add_products(a, b, c, c, a) - (a + b * c + c * a)).hi), bound * 8);
    EXPECT_LT(std::fabs((sum_products(a, b, c, a, b, c) - (a * b + c * a + b * c)).hi),
              bound * 16);
  }
  // One third is 0x1.5555...p-2: the lower part holds the digits a double drops.
  const DD third = DD(1.0) / DD(3.0);
  EXPECT_EQ(third.hi, 1.0 / 3.0);
  EXPECT_NE(third.lo, 0.0);
  EXPECT_LT(std::fabs((third * DD(3.0) - DD(1.0)).hi), 0x1p-104);
}

TEST(DoubleDouble, ComparisonsSignsAndSpecialValues) {
  EXPECT_LT(DD(1.0, -0x1p-60), DD(1.0));
  EXPECT_GT(DD(1.0, 0x1p-60), DD(1.0));
  EXPECT_LE(DD(1.0), DD(1.0));
  EXPECT_EQ(fabs(DD(-2.0, 0x1p-60)).hi, 2.0);
  EXPECT_EQ(fabs(DD(-2.0, 0x1p-60)).lo, -0x1p-60);
  EXPECT_EQ(sqrt(DD(0.0)).hi, 0.0);
  EXPECT_TRUE(isnan(sqrt(DD(-1.0))));
  EXPECT_TRUE(isnan(DD(std::nan("")) + DD(1.0)));
  EXPECT_FALSE(DD(std::nan("")) == DD(std::nan("")));
}

}  // namespace
