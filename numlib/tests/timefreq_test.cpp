// Time-frequency autocorrelations: the worked cases, hand sums and the lags bounded by the
// signal's end.
#include <cmath>

#include "numlib/signal.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;

double cell(const Matrix& y, int tau, int col) {
  return const_cast<Matrix&>(y).data<double>()[tau * y.m.ncol + col];
}

TEST(TimeFrequency, WignerWorkedCase) {
  Matrix x(1, 8, MUTIL_DOUBLE, D{1, 2, 3, 4, 5, 6, 7, 8}), y(4, 8, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_wigner(&x.m, 1, nullptr, &y.m), 0);
  for (int tau = 0; tau < 4; ++tau) EXPECT_EQ(cell(y, tau, 0), 0);
  EXPECT_EQ(cell(y, 0, 1), 4);
  EXPECT_EQ(cell(y, 1, 1), 0);
  EXPECT_EQ(cell(y, 0, 2), 9);
  EXPECT_EQ(cell(y, 1, 2), 9);
  EXPECT_EQ(cell(y, 2, 2), 8);
  EXPECT_EQ(cell(y, 3, 2), 7);
  // Step 2: column 1 sums times 1 and 2.
  Matrix y2(4, 4, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_wigner(&x.m, 2, nullptr, &y2.m), 0);
  EXPECT_EQ(cell(y2, 0, 1), 4 + 9);
  EXPECT_EQ(cell(y2, 1, 1), 0 + 9);
}

TEST(TimeFrequency, WignerAndMargenauHillStopAtTheSignalEnd) {
  // L large against n: lags reaching past the last sample are left out, not read.
  // n = 6, L = 10: at t = 4 a lag of 2 would read x[6].
  Matrix x(1, 6, MUTIL_DOUBLE, D{1, 2, 3, 4, 5, 6});
  Matrix wy(10, 6, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_wigner(&x.m, 1, nullptr, &wy.m), 0);
  EXPECT_EQ(cell(wy, 0, 4), 25);
  EXPECT_EQ(cell(wy, 1, 4), 0.5 * (5 * 6 + 4 * 5));
  EXPECT_EQ(cell(wy, 2, 4), 0);
  EXPECT_EQ(cell(wy, 2, 3), 3 * 5);
  EXPECT_EQ(cell(wy, 0, 5), 36);
  EXPECT_EQ(cell(wy, 1, 5), 0);
  Matrix x5(1, 5, MUTIL_DOUBLE, D{1, 2, 3, 4, 5}), m4(4, 5, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_margeneau_hill(&x5.m, 1, nullptr, &m4.m), 0);
  // t = 2 < L - 1: lags below min(t, n - t) = 2: x2 (x2 + x2)/2 and x2 (x1 + x3)/2.
  EXPECT_EQ(cell(m4, 0, 2), 9);
  EXPECT_EQ(cell(m4, 1, 2), 3 * (2 + 4) / 2.0);
  // t = 4: one lag.
  EXPECT_EQ(cell(m4, 0, 4), 25);
  EXPECT_EQ(cell(m4, 1, 4), 0);
}

TEST(TimeFrequency, ConeAndBornJordan) {
  Matrix x(1, 6, MUTIL_DOUBLE, D(6, 1.0)), y(3, 3, MUTIL_DOUBLE), bj(3, 3, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_cone(&x.m, 1, nullptr, &y.m), 0);
  EXPECT_EQ((D{cell(y, 0, 0), cell(y, 1, 0), cell(y, 2, 0)}), (D{1, 1, 1}));
  EXPECT_EQ((D{cell(y, 0, 1), cell(y, 1, 1), cell(y, 2, 1)}), (D{1, 2, 2}));
  ASSERT_EQ(siguniv_timefreq_autocorrelate_born_jordan(&x.m, 1, nullptr, &bj.m), 0);
  EXPECT_EQ((D{cell(bj, 0, 1), cell(bj, 1, 1), cell(bj, 2, 1)}), (D{1, 1, 2 / 3.0}));
  // The recursion keeps the sum over the cone: R[tau] at t = sum u=max(0,t-tau)..t x[u]x[u+tau].
  const D xs = {1, -2, 3, 0.5, 4, -1, 2};
  Matrix x7(1, 7, MUTIL_DOUBLE, xs), y7(3, 5, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_cone(&x7.m, 1, nullptr, &y7.m), 0);
  for (int t = 1; t < 5; ++t)
    for (int tau = 0; tau < 3 && t + tau < 7; ++tau) {
      double s = 0;
      for (int u = std::max(0, t - tau); u <= t; ++u) s += xs[size_t(u)] * xs[size_t(u + tau)];
      EXPECT_NEAR(cell(y7, tau, t), s, 1e-12) << t << " " << tau;
    }
}

TEST(TimeFrequency, ConeOfOneSample) {
  Matrix x(1, 1, MUTIL_DOUBLE, D{3}), y(1, 1, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_cone(&x.m, 1, nullptr, &y.m), 0);
  EXPECT_EQ(y.values<double>()[0], 9);
}

TEST(TimeFrequency, MargenauHillShortLagsAndOneLag) {
  Matrix x(1, 4, MUTIL_DOUBLE, D{1, 2, 3, 4}), y(4, 2, MUTIL_DOUBLE, D(8, 5.0)), y1(1, 2, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_margeneau_hill(&x.m, 1, nullptr, &y.m), 0);
  EXPECT_EQ(y.values<double>(), D(8, 0.0));
  ASSERT_EQ(siguniv_timefreq_autocorrelate_margeneau_hill(&x.m, 2, nullptr, &y1.m), 0);
  EXPECT_EQ(y1.values<double>(), (D{1, 9}));
}

TEST(TimeFrequency, CustomKernelOfOneRowGivesWignerProducts) {
  const D xs = {1, 2, 3, 4, 5, 6, 7, 8};
  Matrix x(1, 8, MUTIL_DOUBLE, xs), k(1, 4, MUTIL_DOUBLE, D{1, 1, 1, 1}), y(4, 8, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_custom(&x.m, 1, &k.m, nullptr, &y.m), 0);
  auto w = [&](int t, int tau) {
    return 0.5 * (xs[size_t(t - tau / 2)] * xs[size_t(t + (tau + 1) / 2)] +
                  xs[size_t(t - (tau + 1) / 2)] * xs[size_t(t + tau / 2)]);
  };
  EXPECT_EQ(cell(y, 0, 3), w(3, 0));
  EXPECT_EQ(cell(y, 1, 3), w(3, 1));
  EXPECT_EQ(cell(y, 2, 3), w(3, 2));
  EXPECT_EQ(cell(y, 3, 3), 0);  // the last lag row stays 0
  Matrix bad(1, 3, MUTIL_DOUBLE), shortx(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(siguniv_timefreq_autocorrelate_custom(&x.m, 1, &bad.m, nullptr, &y.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_timefreq_autocorrelate_custom(&shortx.m, 1, &k.m, nullptr, &y.m), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(TimeFrequency, ChoiWilliamsKernel) {
  _univ_mat k{};
  ASSERT_EQ(siguniv_kernel_choi_williams(4, 100, 1, nullptr, &k, MUTIL_DOUBLE), 0);
  EXPECT_EQ(k.nrow, 18);
  EXPECT_EQ(k.ncol, 4);
  const double* v = static_cast<double*>(k.data);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[4], 0);
  EXPECT_NEAR(v[1], std::sqrt(1 / (4 * M_PI)), 1e-12);
  EXPECT_NEAR(v[2 * 4 + 1], std::sqrt(1 / (4 * M_PI)) * std::exp(-1), 1e-12);
  matuniv_free(&k);
  EXPECT_EQ(siguniv_kernel_choi_williams(4, 100, 1, nullptr, &k, MUTIL_FLOAT), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(k.type, MUTIL_FLOAT);
  EXPECT_EQ(sigdbl_kernel_choi_williams(0, 100, 1, nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
}

TEST(TimeFrequency, ChoiWilliamsRunsAndRefuses) {
  D xs(32);
  for (int i = 0; i < 32; ++i) xs[size_t(i)] = std::sin(0.3 * i);
  Matrix x(32, 1, MUTIL_DOUBLE, xs), y(8, 16, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_timefreq_autocorrelate_choi_williams(&x.m, 1.0, 2, nullptr, &y.m), 0);
  for (double v : y.values<double>()) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(siguniv_timefreq_autocorrelate_choi_williams(&x.m, 0, 2, nullptr, &y.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_timefreq_autocorrelate_wigner(&x.m, 0, nullptr, &y.m), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix m(2, 2, MUTIL_DOUBLE), f(1, 4, MUTIL_FLOAT);
  EXPECT_EQ(siguniv_timefreq_autocorrelate_cone(&m.m, 1, nullptr, &y.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_timefreq_autocorrelate_cone(&f.m, 1, nullptr, &y.m), MUTIL_ERR_ILLEGAL_TYPE);
}

}  // namespace
