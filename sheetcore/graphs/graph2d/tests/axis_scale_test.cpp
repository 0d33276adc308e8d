// Axis numbers: the spacing and rounded limits of X-Y axes, the digits of tick numbers and of
// the readout, the guarded logarithm and the mapping along an axis.
#include <gtest/gtest.h>

#include <cmath>

#include "sheetgraph/axis_scale.h"
#include "sheetgraph/graph2d.h"

namespace {

struct RangeCase {
  double lower, upper;
  int length;
  bool log;
  int grid;
  double want_lower, want_upper, want_spacing;
};

TEST(AxisScale, RoundedLimitsAndSpacing) {
  const RangeCase cases[] = {
      {0, 7, 300, false, 12, 0, 8, 2},        // r = 1.68: spacing 2
      {0, 1, 100, false, 10, 0, 1, 1},        // r = 0.6: 0.2 and 0.5 too small
      {3, 3, 100, false, 10, 2.7, 3.3, 0.6},  // equal limits
      {0, 0, 100, false, 10, -1, 1, 1},
      {-0.5, 2.3, 100, true, 10, -1, 3, 4},   // decades taken outwards
      {0.3, 9.7, 400, false, 8, 0, 10, 2},
      {-5, 5, 200, false, 8, -5, 5, 5},       // r = 2.4: 2 is too small, 5 fits
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper);
    const AxisScale s = auto_axis_range(c.lower, c.upper, c.length, c.log, c.grid);
    EXPECT_DOUBLE_EQ(s.lower, c.want_lower);
    EXPECT_DOUBLE_EQ(s.upper, c.want_upper);
    EXPECT_NEAR(s.spacing, c.want_spacing, 1e-12);
  }
}

TEST(AxisScale, EqualScalesGrowTheXSpacing) {
  // 2 x 8 x 9.4 / 100 = 1.504: of 0.5, 1, 2.5, 5 ... the first large enough is 2.5.
  const AxisScale s = auto_axis_range(0.2, 9.6, 100, false, 8, true, 0.5);
  EXPECT_DOUBLE_EQ(s.spacing, 2.5);
  EXPECT_DOUBLE_EQ(s.lower, 0);
  EXPECT_DOUBLE_EQ(s.upper, 10);
  const AxisScale same = auto_axis_range(4, 4, 100, false, 8, true, 0.5);
  EXPECT_DOUBLE_EQ(same.lower, 3.5);
  EXPECT_DOUBLE_EQ(same.upper, 4.5);
}

TEST(AxisScale, Digits) {
  EXPECT_EQ(label_digits(0, 1), 3);
  EXPECT_EQ(label_digits(0.05, 0.01), 3);
  EXPECT_EQ(label_digits(123456, 0.001), 8);
  EXPECT_EQ(label_digits(1e20, 1), 13);
  EXPECT_EQ(readout_digits(0.05), 2);
  EXPECT_EQ(readout_digits(0.003), 3);
  EXPECT_EQ(readout_digits(0.3), 1);
  EXPECT_EQ(readout_digits(0), 3);
}

TEST(AxisScale, ReadoutFormats) {
  EXPECT_EQ(crosshair_readout_format(10, 168), "%.5g");     // step 10: 2 digits, 3 for the pixels
  EXPECT_EQ(crosshair_readout_format(0.004, 100), "%.5g");  // step 0.005: 3 digits
  EXPECT_EQ(crosshair_readout_format(250, 1000), "%.5g");   // r = 2.5: step 200
  EXPECT_EQ(crosshair_readout_format(1e-20, 1e6), "%.9g");
  EXPECT_EQ(crosshair_readout_format(1e-3, 1 << 30), "%.13g");
  EXPECT_EQ(crosshair_readout_format(0, 10), "%.4g");
}

TEST(AxisScale, GuardedLogarithm) {
  bool error = true;
  EXPECT_DOUBLE_EQ(plot_log10(100, error), 2);
  EXPECT_FALSE(error);
  EXPECT_NEAR(plot_log10(0, error), -15.6535597, 1e-6);
  EXPECT_FALSE(error);
  EXPECT_EQ(plot_log10(-1, error), 0);
  EXPECT_TRUE(error);
}

TEST(AxisScale, EmptyRangesWiden) {
  const double cases[][4] = {{5, 5, 4.995, 5.005}, {-2, -2, -2.002, -1.998}, {0, 0, -1, 1}, {1, 2, 1, 2}};
  for (const auto& c : cases) {
    double lo = c[0], hi = c[1];
    widen_empty_range(lo, hi);
    EXPECT_DOUBLE_EQ(lo, c[2]);
    EXPECT_DOUBLE_EQ(hi, c[3]);
  }
}

TEST(AxisScale, GridValuesStoreAnExactZero) {
  const std::vector<double> v = linear_grid_values(-0.3, 0.3, -0.3, 0.1, 0);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[3], 0.0);  // -0.3 + 3 x 0.1 is not exactly 0
  EXPECT_NEAR(v[6], 0.3, 1e-12);  // 0.6 / 0.1 falls just short of 6 in doubles
  const std::vector<double> counted = linear_grid_values(0, 10, 0, 99, 4);
  EXPECT_EQ(counted, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  EXPECT_TRUE(linear_grid_values(0, 1, 0, 0, 0).empty());
}

TEST(AxisScale, OffsetsAndValuesAreInverse) {
  EXPECT_EQ(axis_offset(5, 0, 10, 200, false), 100);
  EXPECT_EQ(axis_offset(100, 0, 3, 300, true), 200);  // 10^2 over decades 0..3
  EXPECT_EQ(axis_offset(1, 0, -3, 300, true), 0);
  EXPECT_DOUBLE_EQ(axis_value(100, 0, 10, 200, false), 5);
  EXPECT_DOUBLE_EQ(axis_value(200, 0, 3, 300, true), 100);
}

}  // namespace
