// Centred convolution, window statistics, distance transforms and edge detection.
#include <cmath>
#include <functional>

#include "image_analysis_table.h"
#include "numlib/image_filters.h"

namespace {

using namespace image_tests;

std::vector<double> delta(int rows, int cols, int r, int c) {
  std::vector<double> v(size_t(rows * cols), 0.0);
  v[size_t(r * cols + c)] = 1;
  return v;
}

TEST(ImageFilters, ConvolutionAndCorrelationAreCentredOnTheKernelOrigin) {
  // A unit impulse at (2, 2): convolution reproduces the kernel with its origin on the impulse,
  // correlation the kernel turned by 180 degrees.
  struct Case {
    int kr, kc;
    int top, left;           // where the convolution puts kernel element (0, 0)
    int flip_top, flip_left; // where the correlation puts it (counted from the far corner)
  };
  for (const Case& k : {Case{3, 3, 1, 1, 3, 3}, Case{2, 2, 2, 2, 3, 3}, Case{1, 3, 2, 1, 2, 3},
                        Case{4, 1, 1, 2, 4, 2}}) {
    Matrix image(6, 6, MUTIL_DOUBLE, delta(6, 6, 2, 2));
    std::vector<double> kv;
    for (int i = 0; i < k.kr * k.kc; ++i) kv.push_back(i + 1);
    Matrix kernel(k.kr, k.kc, MUTIL_DOUBLE, kv);
    Matrix conv(6, 6, MUTIL_DOUBLE), corr(6, 6, MUTIL_DOUBLE);
    ASSERT_EQ(imguniv_convolve(&image.m, &kernel.m, 0, nullptr, &conv.m), 0);
    ASSERT_EQ(imguniv_correlate(&image.m, &kernel.m, 0, nullptr, &corr.m), 0);
    const auto y = conv.values<double>(), z = corr.values<double>();
    for (int p = 0; p < k.kr; ++p) {
      for (int q = 0; q < k.kc; ++q) {
        const double want = kv[size_t(p * k.kc + q)];
        EXPECT_EQ(y[size_t((k.top + p) * 6 + k.left + q)], want) << k.kr << "x" << k.kc;
        EXPECT_EQ(z[size_t((k.flip_top - p) * 6 + k.flip_left - q)], want) << k.kr << "x" << k.kc;
      }
    }
  }
  Matrix image(3, 3, MUTIL_DOUBLE), out(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_convolve(&image.m, nullptr, 0, nullptr, &out.m), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imguniv_correlate(&image.m, &image.m, 7, nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
}

// The window statistics straight from their definition.
std::vector<double> window_stat(const std::vector<double>& x, int R, int C, int a, int b,
                                int mode, bool variance) {
  std::vector<double> out;
  for (int i = 0; i < R; ++i) {
    for (int j = 0; j < C; ++j) {
      double s = 0, s2 = 0;
      for (int r = i - a / 2; r <= i + a / 2; ++r) {
        for (int c = j - b / 2; c <= j + b / 2; ++c) {
          double v = 0;
          if (mode == 3) v = x[size_t(std::clamp(r, 0, R - 1) * C + std::clamp(c, 0, C - 1))];
          else if (r >= 0 && r < R && c >= 0 && c < C) v = x[size_t(r * C + c)];
          s += v;
          s2 += v * v;
        }
      }
      const double m = s / (a * b);
      out.push_back(variance ? s2 / (a * b) - m * m : m);
    }
  }
  return out;
}

TEST(ImageFilters, WindowMeanAndVarianceMatchTheirDefinition) {
  const int R = 6, C = 7;
  std::vector<double> x;
  for (int i = 0; i < R * C; ++i) x.push_back(std::fmod(i * 7.3, 11.0) - 3);
  Matrix image(R, C, MUTIL_DOUBLE, x), out(R, C, MUTIL_DOUBLE);
  for (int mode : {0, 3}) {
    for (auto [a, b] : {std::pair{1, 1}, {3, 3}, {5, 3}, {1, 7}, {3, 5}}) {
      for (bool variance : {false, true}) {
        const auto f = variance ? imguniv_local_variance : imguniv_local_mean;
        ASSERT_EQ(f(&image.m, a, b, mode, nullptr, &out.m), 0);
        const auto want = window_stat(x, R, C, a, b, mode, variance);
        const auto got = out.values<double>();
        for (size_t k = 0; k < want.size(); ++k)
          ASSERT_NEAR(got[k], want[k], 1e-9) << "mode " << mode << " window " << a << "x" << b
                                              << (variance ? " variance" : " mean") << " at " << k;
      }
    }
  }
}

TEST(ImageFilters, WindowStatisticsRefuseBadArguments) {
  Matrix image(5, 5, MUTIL_DOUBLE), out(5, 5, MUTIL_DOUBLE), small(4, 5, MUTIL_DOUBLE);
  Matrix u8(5, 5, MUTIL_UINT8);
  struct Case {
    const _univ_mat* in;
    int a, b, mode;
    _univ_mat* out;
    _mutil_errcode want;
  };
  for (const Case& c : {Case{&image.m, 4, 3, 0, &out.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{&image.m, 7, 3, 0, &out.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{&image.m, -1, 3, 0, &out.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{&image.m, 3, 3, 1, &out.m, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{&image.m, 3, 3, 0, &small.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{&image.m, 3, 3, 0, &image.m, MUTIL_ERR_ILLEGAL_ADDRESS},
                        Case{&u8.m, 3, 3, 0, &out.m, MUTIL_ERR_ILLEGAL_TYPE},
                        Case{nullptr, 3, 3, 0, &out.m, MUTIL_ERR_NULL_POINTER}}) {
    EXPECT_EQ(imguniv_local_mean(c.in, c.a, c.b, c.mode, nullptr, c.out), c.want);
    EXPECT_EQ(imguniv_local_variance(c.in, c.a, c.b, c.mode, nullptr, c.out), c.want);
  }
  // A window as large as the image is accepted.
  EXPECT_EQ(imguniv_local_mean(&image.m, 5, 5, 0, nullptr, &out.m), 0);
}

TEST(ImageFilters, DistanceTransformsMatchNdimage) {
  for_each_case("distance", [](Line& l) {
    const int metric = l.integer(), R = l.integer(), C = l.integer();
    const auto img = l.as<uint8_t>();
    const auto want = l.doubles();
    Matrix image(R, C, MUTIL_UINT8, img), out(R, C, MUTIL_DOUBLE);
    ASSERT_EQ(imguniv_transform_distance(&image.m, metric, u8(0), nullptr, &out.m), 0);
    EXPECT_EQ(out.values<double>(), want) << "metric " << metric << " " << R << "x" << C;
  });
}

TEST(ImageFilters, DistanceFromOneCornerPixelInEveryMetricAndType) {
  const int R = 4, C = 5;
  for (int32_t type : {MUTIL_UINT8, MUTIL_UINT16, MUTIL_UINT32, MUTIL_SINT32, MUTIL_DOUBLE}) {
    Matrix image(R, C, type), out(R, C, MUTIL_DOUBLE);
    // Every pixel 3 except the corner, which holds the feature value 9.
    for (int k = 0; k < R * C; ++k) {
      _univ_scalar v = of_type(type, k == 0 ? 9 : 3);
      std::memcpy(static_cast<char*>(image.m.data) + k * image.elem_size(), &v.value,
                  image.elem_size());
    }
    for (int metric : {0, 1, 2}) {
      ASSERT_EQ(imguniv_transform_distance(&image.m, metric, of_type(type, 9), nullptr, &out.m), 0);
      const auto d = out.values<double>();
      for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C; ++c) {
          const double lo = std::min(r, c), hi = std::max(r, c);
          const double want = metric == 1   ? r + c
                              : metric == 2 ? hi
                                            : lo * std::sqrt(2.0) + (hi - lo);
          EXPECT_NEAR(d[size_t(r * C + c)], want, 1e-12)
              << "type " << type << " metric " << metric << " at " << r << "," << c;
        }
      }
    }
  }
}

TEST(ImageFilters, DistanceTransformRefusals) {
  Matrix image(3, 3, MUTIL_UINT8), out(3, 3, MUTIL_DOUBLE), u8out(3, 3, MUTIL_UINT8);
  Matrix wrong(3, 4, MUTIL_DOUBLE), flt(3, 3, MUTIL_FLOAT);
  EXPECT_EQ(imguniv_transform_distance(&image.m, 2, u8(1), nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE)
      << "no pixel holds the feature value";
  EXPECT_EQ(imguniv_transform_distance(&image.m, 3, u8(0), nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_transform_distance(&image.m, 0, u8(0), nullptr, &wrong.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_transform_distance(&image.m, 0, u8(0), nullptr, &u8out.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_transform_distance(&image.m, 0, dbl(0), nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_transform_distance(&flt.m, 0, _univ_scalar{{}, MUTIL_FLOAT}, nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_transform_distance(nullptr, 0, u8(0), nullptr, &out.m), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imgdbl_transform_distance(reinterpret_cast<_dbl_mat*>(&out.m), 0, 0.0, nullptr,
                                      reinterpret_cast<_dbl_mat*>(&out.m)),
            MUTIL_ERR_ILLEGAL_ADDRESS);
}

TEST(ImageFilters, DerivativeOfGaussianSignsAndScaleLimits) {
  // A step rising to the right: the horizontal derivative is positive and the vertical one
  // vanishes; the step turned on its side swaps the two.
  const int n = 10;
  std::vector<double> step(size_t(n * n)), turned(size_t(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      step[size_t(r * n + c)] = c >= 5 ? 100 : 0;
      turned[size_t(r * n + c)] = r >= 5 ? 100 : 0;
    }
  Matrix image(n, n, MUTIL_DOUBLE, step), side(n, n, MUTIL_DOUBLE, turned);
  Matrix gy(n, n, MUTIL_DOUBLE), gx(n, n, MUTIL_DOUBLE), hy(n, n, MUTIL_DOUBLE),
      hx(n, n, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_filter_derivative_of_gaussian(&image.m, 1.0, nullptr, &gy.m, &gx.m), 0);
  ASSERT_EQ(imguniv_filter_derivative_of_gaussian(&side.m, 1.0, nullptr, &hy.m, &hx.m), 0);
  const auto y = gy.values<double>(), x = gx.values<double>();
  const auto y2 = hy.values<double>(), x2 = hx.values<double>();
  for (int r = 0; r < n; ++r) {
    EXPECT_GT(x[size_t(r * n + 4)], 1) << r;
    EXPECT_GT(x[size_t(r * n + 5)], 1) << r;
    for (int c = 0; c < n; ++c) {
      EXPECT_NEAR(y[size_t(r * n + c)], 0, 1e-12);
      EXPECT_NEAR(y2[size_t(c * n + r)], x[size_t(r * n + c)], 1e-9);
      EXPECT_NEAR(x2[size_t(c * n + r)], 0, 1e-12);
    }
  }
  // Four samples at sigma 1 fit a 4 x 4 image; sigma 2 needs 8.
  Matrix seven(7, 7, MUTIL_DOUBLE), eight(8, 8, MUTIL_DOUBLE);
  Matrix a7(7, 7, MUTIL_DOUBLE), b7(7, 7, MUTIL_DOUBLE), a8(8, 8, MUTIL_DOUBLE), b8(8, 8, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&seven.m, 2.0, nullptr, &a7.m, &b7.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&eight.m, 2.0, nullptr, &a8.m, &b8.m), 0);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&eight.m, 0.0, nullptr, &a8.m, &b8.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&eight.m, NAN, nullptr, &a8.m, &b8.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&eight.m, 1.0, nullptr, &a8.m, &a8.m),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  Matrix u8(8, 8, MUTIL_UINT8);
  EXPECT_EQ(imguniv_filter_derivative_of_gaussian(&eight.m, 1.0, nullptr, &u8.m, &b8.m),
            MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageFilters, CannyFindsAStepAndNeverTheBorder) {
  const int n = 12;
  std::vector<uint8_t> step(size_t(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) step[size_t(r * n + c)] = c >= 6 ? 200 : 20;
  Matrix image(n, n, MUTIL_UINT8, step), out(n, n, MUTIL_UINT8);
  ASSERT_EQ(imguniv_edge_canny(&image.m, 1.0, 1, 5, u8(255), u8(0), nullptr, &out.m), 0);
  const auto e = out.values<uint8_t>();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const bool border = r == 0 || c == 0 || r == n - 1 || c == n - 1;
      const bool at_step = c == 5 || c == 6;
      if (border || !at_step) {
        EXPECT_EQ(e[size_t(r * n + c)], 0) << r << "," << c;
      }
    }
    if (r > 0 && r < n - 1) {
      EXPECT_TRUE(e[size_t(r * n + 5)] == 255 || e[size_t(r * n + 6)] == 255) << "row " << r;
    }
  }
  // A flat image has no edges at all.
  Matrix flat(n, n, MUTIL_UINT8, std::vector<uint8_t>(size_t(n * n), 77));
  ASSERT_EQ(imguniv_edge_canny(&flat.m, 1.5, 0, 0, u8(1), u8(0), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), std::vector<uint8_t>(size_t(n * n), 0));
  // Refusals, in the order checked.
  EXPECT_EQ(imguniv_edge_canny(&image.m, 1.0, 5, 1, u8(1), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_edge_canny(&image.m, -1.0, 1, 5, u8(1), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_edge_canny(&image.m, 3.5, 1, 5, u8(1), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_edge_canny(&image.m, 1.0, 1, 5, u8(1), u8(1), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_edge_canny(&image.m, 1.0, 1, 5, dbl(1), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_edge_canny(nullptr, 1.0, 1, 5, u8(1), u8(0), nullptr, &out.m),
            MUTIL_ERR_NULL_POINTER);
}

TEST(ImageFilters, NonMaximumSuppressionKeepsRidgesAndPlateaus) {
  // A horizontal gradient whose magnitude peaks in column 2 and is flat over columns 4 and 5.
  const int R = 3, C = 7;
  const double mag[C] = {1, 3, 5, 3, 4, 4, 1};
  std::vector<double> gx, gy(size_t(R * C), 0.0);
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) gx.push_back(mag[c]);
  Matrix v(R, C, MUTIL_DOUBLE, gy), h(R, C, MUTIL_DOUBLE, gx), out(R, C, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_edge_nonmaxima_suppress(&v.m, &h.m, nullptr, &out.m), 0);
  const std::vector<double> want = {0, 0, 0, 0, 0, 0, 0,  //
                                    0, 0, 5, 0, 4, 4, 0,  //
                                    0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(out.values<double>(), want);
  Matrix small(2, 7, MUTIL_DOUBLE), u8(3, 7, MUTIL_UINT8);
  EXPECT_EQ(imguniv_edge_nonmaxima_suppress(&v.m, &h.m, nullptr, &small.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_edge_nonmaxima_suppress(&v.m, &h.m, nullptr, &h.m), MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_edge_nonmaxima_suppress(&v.m, &h.m, nullptr, &u8.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageFilters, HysteresisKeepsWeakPixelsJoinedToStrongOnes) {
  // Strong 9; weak 3 joined diagonally (kept), weak chain far away (dropped).
  const std::vector<double> in = {9, 0, 0, 0, 0, 0,  //
                                  0, 3, 0, 0, 3, 0,  //
                                  0, 0, 3, 0, 3, 0,  //
                                  0, 0, 0, 0, 0, 0,  //
                                  1, 0, 0, 0, 0, 9};
  const std::vector<uint8_t> want = {7, 0, 0, 0, 0, 0,  //
                                     0, 7, 0, 0, 0, 0,  //
                                     0, 0, 7, 0, 0, 0,  //
                                     0, 0, 0, 0, 0, 0,  //
                                     0, 0, 0, 0, 0, 7};
  Matrix image(5, 6, MUTIL_DOUBLE, in), out(5, 6, MUTIL_UINT8);
  ASSERT_EQ(imguniv_threshold_hysteresis(&image.m, 1, 5, u8(7), u8(0), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), want);
  EXPECT_EQ(imguniv_threshold_hysteresis(&image.m, 5, 1, u8(7), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_threshold_hysteresis(&image.m, 1, 5, u8(7), u8(7), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_threshold_hysteresis(&image.m, 1, 5, u16(7), u8(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  Matrix other(5, 5, MUTIL_UINT8);
  EXPECT_EQ(imguniv_threshold_hysteresis(&image.m, 1, 5, u8(7), u8(0), nullptr, &other.m),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(ImageFilters, SobelGradientOfARampAndEdgesWithOneOrTwoThresholds) {
  const int R = 5, C = 6;
  std::vector<double> ramp;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) ramp.push_back(c);
  Matrix image(R, C, MUTIL_DOUBLE, ramp), gy(R, C, MUTIL_DOUBLE), gx(R, C, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_gradient_sobel(&image.m, nullptr, &gy.m, &gx.m), 0);
  const auto x = gx.values<double>(), y = gy.values<double>();
  for (int r = 1; r < R - 1; ++r)
    for (int c = 1; c < C - 1; ++c) {
      EXPECT_EQ(x[size_t(r * C + c)], 8) << r << "," << c;
      EXPECT_EQ(y[size_t(r * C + c)], 0) << r << "," << c;
    }
  EXPECT_EQ(y[0], 1) << "zeros outside the image";
  EXPECT_EQ(imguniv_gradient_sobel(&image.m, nullptr, &gy.m, &gy.m), MUTIL_ERR_ILLEGAL_ADDRESS);

  // A bright square: the single threshold (low == high) marks the magnitude at low squared.
  Matrix square(6, 6, MUTIL_UINT8), edges(6, 6, MUTIL_UINT8), edges2(6, 6, MUTIL_UINT8);
  for (int r = 2; r < 4; ++r)
    for (int c = 2; c < 4; ++c) square.data<uint8_t>()[r * 6 + c] = 10;
  ASSERT_EQ(imguniv_edge_sobel(&square.m, 30, 30, u8(1), u8(0), nullptr, &edges.m), 0);
  ASSERT_EQ(imguniv_edge_sobel(&square.m, 30, 31, u8(1), u8(0), nullptr, &edges2.m), 0);
  const auto e = edges.values<uint8_t>();
  int marked = 0;
  for (uint8_t v : e) marked += v;
  EXPECT_GT(marked, 0);
  // Centre pixels see 30 or 40 along each axis: magnitude^2 >= 30^2 everywhere on the square.
  for (int r = 2; r < 4; ++r)
    for (int c = 2; c < 4; ++c) EXPECT_EQ(e[size_t(r * 6 + c)], 1) << r << "," << c;
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(edges2.values<uint8_t>(), e) << "every candidate region holds a strong pixel";
  EXPECT_EQ(imguniv_edge_sobel(&square.m, 0, 30, u8(1), u8(0), nullptr, &edges.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_edge_sobel(&square.m, 31, 30, u8(1), u8(0), nullptr, &edges.m),
            MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(ImageFilters, DistanceTransformAndCannyStopWhenAsked) {
  StopContext stop;
  Matrix image(16, 16, MUTIL_UINT8), out(16, 16, MUTIL_DOUBLE), edges(16, 16, MUTIL_UINT8);
  EXPECT_EQ(imguniv_transform_distance(&image.m, 1, u8(0), &stop.ctx, &out.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(imguniv_local_mean(&out.m, 3, 3, 0, &stop.ctx, &out.m), MUTIL_ERR_ILLEGAL_ADDRESS);
  Matrix mean(16, 16, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_local_variance(&out.m, 3, 3, 0, &stop.ctx, &mean.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(imguniv_edge_canny(&image.m, 1, 1, 2, u8(1), u8(0), &stop.ctx, &edges.m),
            MUTIL_ERR_INTERRUPT);
  EXPECT_GT(stop.engine.polls, 0);
}

}  // namespace
