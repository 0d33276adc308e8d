// Numbers as the worksheet shows them at a new worksheet's result format: three decimals, powers
// of ten from 10^3 (the threshold), the imaginary part after its sign.
#include <gtest/gtest.h>

#include <string>

#include "tsrysheet/shown_values.h"

namespace shown_values_test {

struct Case {
  double re, im;
  const char* shown;
};

TEST(ShownNumbers, InTheDefaultResultFormat) {
  const Case cases[] = {
      {6000, 0, "6 × 10³"},   {4500, 0, "4.5 × 10³"}, {999, 0, "999"},     {0.5857864379471724, 0, "0.586"},
      {0, 0, "0"},            {-2.5, 0, "-2.5"},      {1e-5, 0, "1 × 10⁻⁵"}, {1, 2, "1 + 2i"},
      {1, -2, "1 - 2i"},      {0, 2, "2i"},           {-1.5e12, 0, "-1.5 × 10¹²"},
  };
  const NumericalFormat format;
  for (const Case& c : cases) EXPECT_EQ(tsrysheet::shown_number(c.re, c.im, format), c.shown) << c.re << " " << c.im;
}

TEST(ShownNumbers, FollowTheFormatsPrecisionAndThreshold) {
  NumericalFormat format;
  format.SetDisplayPrecision(6);
  format.SetThreshold(6);
  EXPECT_EQ(tsrysheet::shown_number(6000, 0, format), "6000");
  EXPECT_EQ(tsrysheet::shown_number(0.5857864379471724, 0, format), "0.585786");
  EXPECT_EQ(tsrysheet::shown_number(2.5e7, 0, format), "2.5 × 10⁷");
}

}  // namespace shown_values_test
