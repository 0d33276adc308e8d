// The Fourier and cosine transforms at a large prime length and a length with a large prime
// factor: sampled values against the direct sums in long double, and round trips.
#include <cmath>
#include <complex>
#include <random>

#include "numlib/signal.h"
#include "numlib_fixture.h"

namespace {

using lcplx = std::complex<long double>;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

std::vector<double> random_doubles(size_t n, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> v(n);
  for (double& e : v) e = u(engine);
  return v;
}

TEST(SignalLengths, FourierOfLargePrimesMatchesTheDirectSumAndRoundTrips) {
  // The prime 65537 and 2 x 32771, one column each.
  for (int32_t n : {65537, 65542}) {
    const auto pairs = random_doubles(2 * size_t(n), uint32_t(n));
    Matrix x(n, 1, MUTIL_DCOMPLEX, pairs), y(n, 1, MUTIL_DCOMPLEX), back(n, 1, MUTIL_DCOMPLEX);
    ASSERT_EQ(siguniv_transform_discrete_fourier(&x.m, 0, nullptr, &y.m), 0);
    const double* f = y.data<double>();
    for (int64_t k : {int64_t{0}, int64_t{1}, int64_t{32771}, int64_t{n - 1}}) {
      lcplx want = 0;
      for (int64_t j = 0; j < n; ++j) {
        const long double a = -2 * kPi * static_cast<long double>((j * k) % n) / n;
        want += lcplx(pairs[2 * size_t(j)], pairs[2 * size_t(j) + 1]) * lcplx(std::cos(a), std::sin(a));
      }
      EXPECT_LE(std::abs(lcplx(f[2 * k], f[2 * k + 1]) - want), 1e-12) << n << " bin " << k;
    }
    ASSERT_EQ(siguniv_transform_discrete_fourier(&y.m, 1, nullptr, &back.m), 0);
    double error = 0;
    const double* b = back.data<double>();
    for (size_t i = 0; i < pairs.size(); ++i) error = std::fmax(error, std::fabs(b[i] - pairs[i]));
    EXPECT_LE(error, 1e-14) << n;
  }
}

TEST(SignalLengths, CosineOfALargePrimeFactorMatchesTheDirectSumAndRoundTrips) {
  // 4 x 4099: y_k = c_k Σ x_j cos(πk(2j+1)/2n), c_0 = √(1/n), c_k = √(2/n).
  const int32_t n = 4 * 4099;
  const auto xs = random_doubles(size_t(n), 5);
  Matrix x(1, n, MUTIL_DOUBLE, xs), y(1, n, MUTIL_DOUBLE), back(1, n, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_transform_discrete_cosine_II(&x.m, nullptr, &y.m), 0);
  const double* got = y.data<double>();
  for (int64_t k : {int64_t{0}, int64_t{1}, int64_t{4099}, int64_t{n - 1}}) {
    long double want = 0;
    for (int64_t j = 0; j < n; ++j)
      want += xs[size_t(j)] * std::cos(kPi * static_cast<long double>((k * (2 * j + 1)) % (4 * n)) / (2.0L * n));
    want *= std::sqrt((k == 0 ? 1.0L : 2.0L) / n);
    EXPECT_LE(std::fabs(got[k] - want), 1e-13) << "bin " << k;
  }
  ASSERT_EQ(siguniv_transform_discrete_cosine_II_inverse(&y.m, nullptr, &back.m), 0);
  double error = 0;
  for (size_t i = 0; i < xs.size(); ++i) error = std::fmax(error, std::fabs(back.data<double>()[i] - xs[i]));
  EXPECT_LE(error, 1e-14);
}

TEST(SignalLengths, AnInterruptedFourierTransformLeavesItsOutputAlone) {
  StopContext stop;
  Matrix x(1009, 2, MUTIL_DCOMPLEX, random_doubles(2 * 1009 * 2, 3)), y(1009, 2, MUTIL_DCOMPLEX);
  y.data<double>()[7] = 42;
  EXPECT_EQ(siguniv_transform_discrete_fourier(&x.m, 0, &stop.ctx, &y.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(y.data<double>()[7], 42);
}

}  // namespace
