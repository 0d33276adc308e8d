// Automatic plot limits: the outlier band (checked against numpy's median and deviation), the
// separation of equal limits and the equal-scales y limits, with their degenerate aspects.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "graphs/plot_limits.h"

namespace {

std::vector<double> unset_info() {
  std::vector<double> info(INFO_COLUMNS, kInfoUnset);
  info[INFO_TRACE_COUNT] = 1;
  return info;
}

// Points x = i, y = the given values.
std::vector<double> trace_of(const std::vector<double>& ys) {
  std::vector<double> points;
  for (size_t i = 0; i < ys.size(); ++i) {
    points.push_back(static_cast<double>(i));
    points.push_back(ys[i]);
  }
  return points;
}

TEST(PlotLimits, MedianAndDeviationMatchNumpy) {
  std::ifstream in(TS_TEST_DATA_DIR "/median_reference.txt");
  ASSERT_TRUE(in) << "median_reference.txt";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double median = 0, deviation = 0, v = 0;
    fields >> median >> deviation;
    std::vector<double> ys;
    while (fields >> v) ys.push_back(v);
    SCOPED_TRACE(testing::Message() << "case " << cases << " of " << ys.size() << " values");
    // Split over two traces so gathering across traces is part of it.
    const size_t half = ys.size() / 2;
    const std::vector<std::vector<double>> traces = {
        trace_of({ys.begin(), ys.begin() + static_cast<long>(half)}),
        trace_of({ys.begin() + static_cast<long>(half), ys.end()})};
    MedianBand band;
    double smallest = 0, largest = 0;
    ASSERT_TRUE(median_band(traces, band, smallest, largest));
    EXPECT_DOUBLE_EQ(band.median, median);
    EXPECT_DOUBLE_EQ(band.deviation, deviation);
    ++cases;
  }
  EXPECT_GE(cases, 20);
}

TEST(PlotLimits, OutlierBandWrittenOnlyWhereDataReachBeyondIt) {
  auto info = unset_info();
  const std::vector<std::vector<double>> outlier = {trace_of({1, 2, 3, 4, 1000})};
  robust_y_range(info, outlier);
  EXPECT_EQ(info[INFO_Y_MEDIAN], 3);
  EXPECT_EQ(info[INFO_BAND_UPPER], 28);
  EXPECT_EQ(info[INFO_BAND_LOWER], kInfoUnset);

  // A band wider than 0.28 of the data span writes nothing beyond the median.
  info = unset_info();
  const std::vector<std::vector<double>> spread = {trace_of({1, 2, 3, 4, 5})};
  robust_y_range(info, spread);
  EXPECT_EQ(info[INFO_Y_MEDIAN], 3);
  EXPECT_EQ(info[INFO_BAND_LOWER], kInfoUnset);
  EXPECT_EQ(info[INFO_BAND_UPPER], kInfoUnset);

  // Missing coordinates are not values; no value at all writes nothing; only column 24's
  // traces are read.
  info = unset_info();
  const std::vector<std::vector<double>> missing = {trace_of({-2e307, 2e307}), trace_of({9})};
  robust_y_range(info, missing);
  EXPECT_EQ(info[INFO_Y_MEDIAN], kInfoUnset);
  info[INFO_TRACE_COUNT] = 2;
  robust_y_range(info, missing);
  EXPECT_EQ(info[INFO_Y_MEDIAN], 9);
  info[INFO_TRACE_COUNT] = 1e9;  // more traces than the value holds
  robust_y_range(info, missing);
  EXPECT_EQ(info[INFO_Y_MEDIAN], 9);
}

TEST(PlotLimits, EqualLimitsSeparate) {
  struct Case {
    double v;
    bool lower_auto, upper_auto;
    double lower, upper;
  };
  const Case cases[] = {
      {5, true, true, 4.995, 5.005},   {-5, true, true, -5.005, -4.995},
      {0, true, true, -1, 1},          {3, false, true, 3, 3.003},
      {0, false, true, 0, 1},          {3, true, false, 2.997, 3},
      {0, true, false, -1, 0},         {3, false, false, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " " << c.lower_auto << c.upper_auto);
    const LimitPair l = separate_equal_limits({c.v, c.v}, c.lower_auto, c.upper_auto);
    EXPECT_DOUBLE_EQ(l.lower, c.lower);
    EXPECT_DOUBLE_EQ(l.upper, c.upper);
  }
  const LimitPair apart = separate_equal_limits({1, 2}, true, true);
  EXPECT_EQ(apart.lower, 1);
  EXPECT_EQ(apart.upper, 2);
}

std::vector<double> equal_scales_info() {
  auto info = unset_info();
  info[INFO_X_MIN] = 0;
  info[INFO_X_MAX] = 10;
  info[INFO_Y_MIN] = 1;
  info[INFO_Y_MAX] = 3;
  info[INFO_Y_MEDIAN] = 2;
  info[INFO_TRACE_COUNT] = 2;
  info[INFO_CENTRE_Y0] = 0;
  return info;
}

TEST(PlotLimits, EqualScalesCentreOnTheMedian) {
  auto info = equal_scales_info();
  EqualScalesInput in;
  in.graph_width = 200;
  in.graph_height = 100;
  LimitPair l{};
  ASSERT_TRUE(equal_scales_y_limits(info, in, l));
  EXPECT_DOUBLE_EQ(l.upper, 4.5);
  EXPECT_DOUBLE_EQ(l.lower, -0.5);
  EXPECT_EQ(info[INFO_EQUAL_Y_UPPER], 4.5);
  EXPECT_EQ(info[INFO_EQUAL_Y_LOWER], -0.5);

  // Data reaching zero centre on 0; typed ends keep the span from there.
  info[INFO_Y_MIN] = -1;
  ASSERT_TRUE(equal_scales_y_limits(info, in, l));
  EXPECT_DOUBLE_EQ(l.upper, 2.5);
  in.y_upper_automatic = false;
  info[INFO_USED_Y_UPPER] = 7;
  ASSERT_TRUE(equal_scales_y_limits(info, in, l));
  EXPECT_DOUBLE_EQ(l.lower, 2);
  EXPECT_DOUBLE_EQ(l.upper, 7);

  // A typed x lower end past the data keeps the data's span.
  in = {};
  in.graph_width = 200;
  in.graph_height = 100;
  in.x_lower_typed = true;
  info = equal_scales_info();
  info[INFO_USED_X_LOWER] = 20;
  ASSERT_TRUE(equal_scales_y_limits(info, in, l));
  EXPECT_DOUBLE_EQ(l.upper - l.lower, 5);
}

TEST(PlotLimits, DegenerateAspectsNeverWriteNonFiniteLimits) {
  struct Aspect {
    int gw, gh, fw, fh;
    double span;
  };
  const Aspect cases[] = {
      {0, 0, 21, 15, 10 * 15.0 / 21},  // no display object: the format's ratio
      {200, 0, 21, 15, 10 * 15.0 / 21},
      {0, 100, 0, 15, 2},              // width 0 everywhere: the fallback span
      {0, 0, 0, 0, 2},
      {0, 0, 30, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gw << "x" << c.gh << " " << c.fw << "x" << c.fh);
    auto info = equal_scales_info();
    EqualScalesInput in;
    in.graph_width = c.gw;
    in.graph_height = c.gh;
    in.format_width = c.fw;
    in.format_height = c.fh;
    LimitPair l{};
    ASSERT_TRUE(equal_scales_y_limits(info, in, l));
    EXPECT_TRUE(std::isfinite(l.lower) && std::isfinite(l.upper));
    EXPECT_NEAR(l.upper - l.lower, c.span, 1e-12);
  }
  auto info = equal_scales_info();
  info[INFO_X_MAX] = 1e308;
  info[INFO_X_MIN] = -1e308;
  EqualScalesInput in;
  in.graph_width = 1;
  in.graph_height = 1000;
  LimitPair l{7, 7};
  EXPECT_FALSE(equal_scales_y_limits(info, in, l));
  EXPECT_EQ(info[INFO_EQUAL_Y_UPPER], kInfoUnset);
  EXPECT_EQ(l.lower, 7);
}

TEST(PlotLimits, SingleTraceCentresOnItsEnds) {
  struct Case {
    double a, b;
    double centre;
  };
  // 5 points (m = 4), y0 = 1, y1 = 3, t = 5 (x 0..10 at aspect 0.5), median 2.
  const Case cases[] = {{0, 4, 2}, {4, 0, 2}, {0, 2, 3.05}, {2, 4, 0.95},
                        {4, 4, 3.05}, {4, 2, 3.05}, {2, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
    auto info = equal_scales_info();
    info[INFO_TRACE_COUNT] = 1;
    info[INFO_CENTRE_Y0] = 1;
    info[INFO_CENTRE_Y1] = 3;
    info[INFO_CENTRE_INDEX0] = c.a;
    info[INFO_CENTRE_INDEX1] = c.b;
    EqualScalesInput in;
    in.graph_width = 200;
    in.graph_height = 100;
    in.first_trace_points = 5;
    LimitPair l{};
    ASSERT_TRUE(equal_scales_y_limits(info, in, l));
    EXPECT_DOUBLE_EQ((l.upper + l.lower) / 2, c.centre);
    EXPECT_DOUBLE_EQ(l.upper - l.lower, 5);
  }
}

}  // namespace

namespace {

// Limit rules over random values of every size and sign.
TEST(PlotLimits, RandomValuesOfEverySizeAndSign) {
  std::mt19937_64 rng(49);
  std::uniform_real_distribution<double> exponent(-300, 300);
  std::bernoulli_distribution negative(0.5);
  auto draw = [&] {
    const double v = std::pow(10.0, exponent(rng));
    return negative(rng) ? -v : v;
  };
  for (int i = 0; i < 5000; ++i) {
    const double v = draw();
    SCOPED_TRACE(v);
    for (auto [lower_auto, upper_auto] : {std::pair{true, true}, {false, true}, {true, false}}) {
      const LimitPair l = separate_equal_limits({v, v}, lower_auto, upper_auto);
      ASSERT_TRUE(std::isfinite(l.lower) && std::isfinite(l.upper));
      EXPECT_LT(l.lower, l.upper);
      EXPECT_LE(std::fabs(l.upper - l.lower), 0.0021 * std::fabs(v));
    }
    std::vector<double> ys(1 + i % 9);
    for (double& y : ys) y = draw();
    auto info = unset_info();
    const std::vector<std::vector<double>> traces = {trace_of(ys)};
    robust_y_range(info, traces);
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_GE(info[INFO_Y_MEDIAN], *lo);
    EXPECT_LE(info[INFO_Y_MEDIAN], *hi);
    if (info[INFO_BAND_LOWER] != kInfoUnset) {
      EXPECT_GT(info[INFO_BAND_LOWER], *lo);
    }
    if (info[INFO_BAND_UPPER] != kInfoUnset) {
      EXPECT_LT(info[INFO_BAND_UPPER], *hi);
    }
    if (HasFailure()) break;
  }
}

}  // namespace
