// Point transforms: window/level, inversion, automatic thresholds (against scikit-image),
// equalisation, level mappings and the quantile filter.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "numlib/image_points.h"
#include "numlib_fixture.h"

namespace {

TEST(WindowLevel, UprightInvertedAndTwoLevel) {
  Matrix src(1, 6, MUTIL_DOUBLE, std::vector<double>{99, 100, 125, 199.9, 200, 300});
  Matrix dst(1, 6, MUTIL_UINT8);
  EXPECT_EQ(imguniv_map_window_level(&src.m, 100, 200, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{0, 0, 64, 255, 255, 255}));
  EXPECT_EQ(imguniv_map_window_level(&src.m, 200, 100, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{255, 255, 192, 0, 0, 0}));
  EXPECT_EQ(imguniv_map_window_level(&src.m, 125, 125, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255}));
}

TEST(WindowLevel, TablePathMatchesDirectPath) {
  // 254 pixels are mapped one by one, 255 through the table; u16 likewise at 65535.
  for (const int32_t n : {254, 255}) {
    std::vector<uint8_t> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values[size_t(i)] = uint8_t(i);
    Matrix src(1, n, MUTIL_UINT8, values);
    Matrix dst(1, n, MUTIL_UINT8);
    EXPECT_EQ(imguniv_map_window_level(&src.m, 200, 30, nullptr, &dst.m), 0);
    for (int i = 0; i < n; ++i) {
      const uint8_t want = i <= 30 ? 255 : i >= 200 ? 0 : uint8_t(std::floor(256 - (i - 30) * 256.0 / 170));
      ASSERT_EQ(dst.values<uint8_t>()[size_t(i)], want) << n << " " << i;
    }
  }
  std::vector<uint16_t> wide(65535);
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = uint16_t(i);
  Matrix src(1, 65535, MUTIL_UINT16, wide);
  Matrix dst(1, 65535, MUTIL_UINT8);
  EXPECT_EQ(imguniv_map_window_level(&src.m, 1000, 3000, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<uint8_t>()[2001], 128);
  EXPECT_EQ(dst.values<uint8_t>()[999], 0);
}

TEST(WindowLevel, Refusals) {
  Matrix s16(1, 1, MUTIL_SINT16), u8(1, 1, MUTIL_UINT8), u8b(1, 2, MUTIL_UINT8), u16(1, 1, MUTIL_UINT16);
  EXPECT_EQ(imguniv_map_window_level(&s16.m, 0, 1, nullptr, &u8.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_map_window_level(&u8.m, 0, 1, nullptr, &u16.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_map_window_level(&u8.m, 0, 1, nullptr, &u8b.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_map_window_level(nullptr, 0, 1, nullptr, &u8.m), MUTIL_ERR_NULL_POINTER);
}

TEST(Invert, WithinTheImagesOwnRange) {
  Matrix src(1, 3, MUTIL_UINT8, std::vector<uint8_t>{10, 20, 250});
  Matrix dst(1, 3, MUTIL_UINT8);
  EXPECT_EQ(imguniv_map_invert(&src.m, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{250, 240, 10}));
  Matrix u16(1, 3, MUTIL_UINT16);
  EXPECT_EQ(imguniv_map_invert(&src.m, nullptr, &u16.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ThresholdAuto, TwoGreyValuesSplitUnderBothRules) {
  Matrix src(2, 3, MUTIL_UINT8, std::vector<uint8_t>{40, 200, 40, 200, 200, 40});
  Matrix dst(2, 3, MUTIL_UINT8);
  for (const int method : {0, 1}) {
    double t = 0;
    EXPECT_EQ(imguniv_threshold_auto(&src.m, 0, method, nullptr, &dst.m, &t), 0);
    EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{0, 1, 0, 1, 1, 0}));
    EXPECT_GE(t, 40);
    EXPECT_LT(t, 200);
  }
}

TEST(ThresholdAuto, MinimumErrorWithThreeBinsJoinsTheNearerSide) {
  // Bins 0, 3 and 9 of 10: the middle bin is nearer the lowest and joins the lower class.
  Matrix near_low(1, 3, MUTIL_DOUBLE, std::vector<double>{0, 3.5, 10});
  Matrix dst(1, 3, MUTIL_DOUBLE);
  double t = 0;
  EXPECT_EQ(imguniv_threshold_auto(&near_low.m, 10, 0, nullptr, &dst.m, &t), 0);
  EXPECT_EQ(t, 4);
  EXPECT_EQ(dst.values<double>(), (std::vector<double>{0, 0, 1}));
  Matrix near_high(1, 3, MUTIL_DOUBLE, std::vector<double>{0, 8.5, 10});
  EXPECT_EQ(imguniv_threshold_auto(&near_high.m, 10, 0, nullptr, &dst.m, &t), 0);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(dst.values<double>(), (std::vector<double>{0, 1, 1}));
}

TEST(ThresholdAuto, BetweenClassVarianceMatchesScikitImage) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/image_points/otsu_reference.txt");
  ASSERT_TRUE(in);
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    int rows = 0, cols = 0, nbins = 0;
    double expected = 0;
    row >> rows >> cols >> nbins >> expected;
    std::vector<double> pixels(size_t(rows) * size_t(cols));
    for (double& v : pixels) row >> v;
    Matrix src(rows, cols, MUTIL_DOUBLE, pixels);
    Matrix dst(rows, cols, MUTIL_DOUBLE);
    double t = 0;
    EXPECT_EQ(imguniv_threshold_auto(&src.m, nbins, 1, nullptr, &dst.m, &t), 0);
    EXPECT_NEAR(t, expected, 1e-9 * (1 + std::fabs(expected))) << "case " << cases;
    ++cases;
  }
  EXPECT_EQ(cases, 5);
}

TEST(ThresholdAuto, Refusals) {
  Matrix flat(1, 3, MUTIL_UINT8, std::vector<uint8_t>{5, 5, 5});
  Matrix dst(1, 3, MUTIL_UINT8);
  double t = 0;
  EXPECT_EQ(imguniv_threshold_auto(&flat.m, 0, 1, nullptr, &dst.m, &t), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix two(1, 3, MUTIL_UINT8, std::vector<uint8_t>{5, 6, 5});
  EXPECT_EQ(imguniv_threshold_auto(&two.m, 0, 1, nullptr, &dst.m, nullptr), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imguniv_threshold_auto(&two.m, 1, 0, nullptr, &dst.m, &t), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix s32(1, 3, MUTIL_SINT32);
  EXPECT_EQ(imguniv_threshold_auto(&s32.m, 0, 0, nullptr, &s32.m, &t), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Equalize, LevelsFollowTheCumulativeHistogram) {
  // Integer range widened to [-0.5, 3.5]; two levels of width 2: counts 3 and 1 of 4 pixels.
  Matrix src(1, 4, MUTIL_UINT8, std::vector<uint8_t>{0, 1, 1, 3});
  Matrix dst(1, 4, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_histogram_equalize(&src.m, 2, nullptr, &dst.m), 0);
  // level 0: -0.5 + 4 (0 + 3) / 8 = 1; level 1: -0.5 + 4 (3 + 4) / 8 = 3.
  EXPECT_EQ(dst.values<double>(), (std::vector<double>{1, 1, 1, 3}));
  Matrix constant(1, 3, MUTIL_UINT16, std::vector<uint16_t>{7, 7, 7});
  Matrix out16(1, 3, MUTIL_UINT16);
  EXPECT_EQ(imguniv_histogram_equalize(&constant.m, 5, nullptr, &out16.m), 0);
  EXPECT_EQ(out16.values<uint16_t>(), (std::vector<uint16_t>{7, 7, 7}));
  Matrix flat(1, 2, MUTIL_DOUBLE, std::vector<double>{2, 2});
  Matrix out(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_histogram_equalize(&flat.m, 3, nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix wide(1, 2, MUTIL_UINT16, std::vector<uint16_t>{0, 1000});
  Matrix narrow(1, 2, MUTIL_UINT8);
  EXPECT_EQ(imguniv_histogram_equalize(&wide.m, 2, nullptr, &narrow.m), MUTIL_ERR_OVERFLOW);
  EXPECT_EQ(imguniv_histogram_equalize(&wide.m, 0, nullptr, &narrow.m), MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(DiscreteMaps, NearestGivenAndUniformLevels) {
  Matrix src(1, 5, MUTIL_SINT32, std::vector<int32_t>{-5, 2, 5, 7, 100});
  Matrix levels(3, 1, MUTIL_SINT32, std::vector<int32_t>{10, 0, 4});
  Matrix dst(1, 5, MUTIL_SINT32);
  EXPECT_EQ(imguniv_map_discrete(&src.m, &levels.m, nullptr, &dst.m), 0);
  EXPECT_EQ(dst.values<int32_t>(), (std::vector<int32_t>{0, 0, 4, 4, 10}));  // 2 is halfway: lower
  Matrix row(1, 3, MUTIL_SINT32);
  EXPECT_EQ(imguniv_map_discrete(&src.m, &row.m, nullptr, &dst.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix dbl(1, 5, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_map_discrete(&src.m, &levels.m, nullptr, &dbl.m), MUTIL_ERR_ILLEGAL_TYPE);

  // Range [-0.5, 10.5] in two levels: centres 2.25 and 7.75, rounded 2 and 8.
  Matrix u8(1, 4, MUTIL_UINT8, std::vector<uint8_t>{0, 5, 6, 10});
  Matrix out(1, 4, MUTIL_UINT8);
  EXPECT_EQ(imguniv_map_discrete_uniform(&u8.m, 2, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{2, 2, 8, 8}));
  EXPECT_EQ(imguniv_map_discrete_uniform(&u8.m, 0, nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(QuantileFilter, MedianWithClippedWindows) {
  Matrix src(3, 3, MUTIL_UINT8, std::vector<uint8_t>{1, 2, 9, 4, 5, 6, 7, 8, 3});
  Matrix mask(3, 3, MUTIL_UINT8, std::vector<uint8_t>(9, 1));
  Matrix dst(3, 3, MUTIL_UINT8);
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 1, 1, 0.5, nullptr, &dst.m), 0);
  // Corner (0, 0): 1, 2, 4, 5 -> (2 + 4) / 2 = 3; centre: the median of all nine, 5.
  EXPECT_EQ(dst.values<uint8_t>()[0], 3);
  EXPECT_EQ(dst.values<uint8_t>()[4], 5);
  Matrix two(1, 2, MUTIL_UINT8, std::vector<uint8_t>{1, 2});
  Matrix pair(1, 2, MUTIL_UINT8, std::vector<uint8_t>{1, 1});
  Matrix out(1, 2, MUTIL_UINT8);
  EXPECT_EQ(imguniv_filter_quantile(&two.m, &pair.m, 0, 0, 0.5, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>()[0], 1);  // 1.5 truncated
  Matrix dmax(3, 3, MUTIL_DOUBLE);
  Matrix dsrc(3, 3, MUTIL_DOUBLE, std::vector<double>{1, 2, 9, 4, 5, 6, 7, 8, 3});
  EXPECT_EQ(imguniv_filter_quantile(&dsrc.m, &mask.m, 1, 1, 1.0, nullptr, &dmax.m), 0);
  EXPECT_EQ(dmax.values<double>()[0], 5);
}

TEST(QuantileFilter, Refusals) {
  Matrix src(2, 2, MUTIL_UINT8), dst(2, 2, MUTIL_UINT8);
  Matrix mask(1, 1, MUTIL_UINT8, std::vector<uint8_t>{1});
  Matrix empty(1, 1, MUTIL_UINT8, std::vector<uint8_t>{0});
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 0, 0, 0.5, nullptr, &src.m), MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 1, 0, 0.5, nullptr, &dst.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 0, 0, NAN, nullptr, &dst.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &empty.m, 0, 0, 0.5, nullptr, &dst.m), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix u16(2, 2, MUTIL_UINT16);
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 0, 0, 0.5, nullptr, &u16.m), MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(imguniv_filter_quantile(&src.m, &mask.m, 0, 0, 0.5, &stop.ctx, &dst.m), MUTIL_ERR_INTERRUPT);
}

}  // namespace
