// The FFT core against the direct sums in long double: every length (primes, large prime
// factors, 1 and 2), both signs, strided lines, the real kinds, and the plan cache.
#include "platform/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <thread>
#include <vector>

namespace {

using ts::fft::Lines;
using ts::fft::RealKind;
using lcplx = std::complex<long double>;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

std::vector<double> random_doubles(size_t n, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> v(n);
  for (double& e : v) e = u(engine);
  return v;
}

// e^(2πi·t/m) for t < m, in long double.
std::vector<lcplx> turns(size_t m) {
  std::vector<lcplx> w(m);
  for (size_t t = 0; t < m; ++t) {
    const long double a = 2 * kPi * static_cast<long double>(t) / static_cast<long double>(m);
    w[t] = lcplx(std::cos(a), std::sin(a));
  }
  return w;
}

// Bin k of Σ_j x_j e^(sign·2πi·jk/n), in long double (w: turns(n)).
lcplx direct_bin(const std::vector<double>& re, const std::vector<double>& im, size_t k, int sign,
                 const std::vector<lcplx>& w) {
  const size_t n = re.size();
  lcplx sum = 0;
  for (size_t j = 0, t = 0; j < n; ++j, t = (t + k) % n) {
    const lcplx e = sign < 0 ? std::conj(w[t]) : w[t];
    sum += lcplx(re[j], im[j]) * e;
  }
  return sum;
}
lcplx direct_bin(const std::vector<double>& re, const std::vector<double>& im, size_t k, int sign) {
  return direct_bin(re, im, k, sign, turns(re.size()));
}

// Rounding of an O(n log n) transform of values of size 1.
double allowed(size_t n) { return 8 * 2.2e-16 * std::sqrt(static_cast<double>(n)) * std::log2(2.0 * n); }

const size_t kLengths[] = {1, 2, 3, 4, 5, 16, 17, 60, 97, 243, 1009, 2 * 1009, 4096};

TEST(FftCore, ComplexTransformsMatchTheDirectSumForEveryLengthAndSign) {
  for (size_t n : kLengths)
    for (int sign : {-1, 1}) {
      const auto re = random_doubles(n, static_cast<uint32_t>(n)), im = random_doubles(n, static_cast<uint32_t>(n + 1));
      std::vector<double> sr = re, si = im, pairs(2 * n);
      for (size_t k = 0; k < n; ++k) pairs[2 * k] = re[k], pairs[2 * k + 1] = im[k];
      ASSERT_TRUE(ts::fft::complex_split(sr.data(), si.data(), ts::fft::line(static_cast<int64_t>(n)), sign));
      ASSERT_TRUE(ts::fft::complex_interleaved(pairs.data(), ts::fft::line(static_cast<int64_t>(n)), sign));
      double split_error = 0, pair_error = 0;
      const auto w = turns(n);
      for (size_t k = 0; k < n; ++k) {
        const lcplx want = direct_bin(re, im, k, sign, w);
        split_error = std::fmax(split_error, static_cast<double>(std::abs(lcplx(sr[k], si[k]) - want)));
        pair_error = std::fmax(pair_error, static_cast<double>(std::abs(lcplx(pairs[2 * k], pairs[2 * k + 1]) - want)));
      }
      EXPECT_LE(split_error, allowed(n)) << "n " << n << " sign " << sign;
      EXPECT_LE(pair_error, allowed(n)) << "n " << n << " sign " << sign;
    }
}

TEST(FftCore, LargePrimeLengthMatchesTheDirectSumAtSampledBinsAndRoundTrips) {
  const size_t n = 65537;
  const auto re = random_doubles(n, 3), im = random_doubles(n, 4);
  std::vector<double> sr = re, si = im;
  ASSERT_TRUE(ts::fft::complex_split(sr.data(), si.data(), ts::fft::line(n), -1));
  for (size_t k : {size_t{0}, size_t{1}, size_t{12345}, n / 2, n - 1})
    EXPECT_LE(std::abs(lcplx(sr[k], si[k]) - direct_bin(re, im, k, -1)), allowed(n)) << k;
  ASSERT_TRUE(ts::fft::complex_split(sr.data(), si.data(), ts::fft::line(n), 1));
  double error = 0;
  for (size_t k = 0; k < n; ++k)
    error = std::fmax(error, std::abs(sr[k] / n - re[k]) + std::abs(si[k] / n - im[k]));
  EXPECT_LE(error, 1e-14);
}

TEST(FftCore, StridedLinesTransformEachLineAlone) {
  // A 7 x 5 row-ordered array: its columns (stride 5, next line 1 on), then its rows.
  const int64_t rows = 7, cols = 5;
  const auto re = random_doubles(rows * cols, 9), im = random_doubles(rows * cols, 10);
  for (const Lines& lines : {Lines{rows, cols, cols, 1}, Lines{cols, 1, rows, cols}}) {
    std::vector<double> sr = re, si = im;
    ASSERT_TRUE(ts::fft::complex_split(sr.data(), si.data(), lines, 1));
    for (int64_t l = 0; l < lines.count; ++l) {
      std::vector<double> lr, li;
      for (int64_t k = 0; k < lines.n; ++k) {
        lr.push_back(re[static_cast<size_t>(l * lines.dist + k * lines.stride)]);
        li.push_back(im[static_cast<size_t>(l * lines.dist + k * lines.stride)]);
      }
      for (int64_t k = 0; k < lines.n; ++k) {
        const size_t at = static_cast<size_t>(l * lines.dist + k * lines.stride);
        EXPECT_LE(std::abs(lcplx(sr[at], si[at]) - direct_bin(lr, li, static_cast<size_t>(k), 1)), 1e-14)
            << "line " << l << " value " << k;
      }
    }
  }
}

// The kernel of a real kind at (j, k), from w = turns(4n).
long double real_kernel(RealKind kind, size_t j, size_t k, size_t n, const std::vector<lcplx>& w) {
  switch (kind) {
    case RealKind::Dct2: return 2 * w[(k * (2 * j + 1)) % (4 * n)].real();
    case RealKind::Dct3: return j == 0 ? 1 : 2 * w[(j * (2 * k + 1)) % (4 * n)].real();
    default: {
      const lcplx e = w[(4 * j * k) % (4 * n)];
      return e.real() + e.imag();
    }
  }
}

TEST(FftCore, RealKindsMatchTheirDirectSums) {
  for (RealKind kind : {RealKind::Dct2, RealKind::Dct3, RealKind::Hartley})
    for (size_t n : {size_t{1}, size_t{2}, size_t{5}, size_t{8}, size_t{17}, size_t{64}, size_t{257}, size_t{1009}}) {
      const auto x = random_doubles(n, static_cast<uint32_t>(3 * n));
      std::vector<double> y = x;
      ASSERT_TRUE(ts::fft::real(y.data(), ts::fft::line(static_cast<int64_t>(n)), kind));
      double error = 0;
      const auto w = turns(4 * n);
      for (size_t k = 0; k < n; ++k) {
        long double want = 0;
        for (size_t j = 0; j < n; ++j) want += x[j] * real_kernel(kind, j, k, n, w);
        error = std::fmax(error, static_cast<double>(std::fabs(y[k] - want)));
      }
      EXPECT_LE(error, 2 * allowed(n)) << "kind " << static_cast<int>(kind) << " n " << n;
    }
}

TEST(FftCore, EmptyAndMalformedLines) {
  double re[2] = {1, 2}, im[2] = {3, 4};
  EXPECT_TRUE(ts::fft::complex_split(re, im, {0, 1, 1, 0}, -1));
  EXPECT_TRUE(ts::fft::complex_split(re, im, {2, 1, 0, 2}, -1));
  EXPECT_FALSE(ts::fft::complex_split(re, im, {2, -1, 1, 2}, -1));
  EXPECT_FALSE(ts::fft::real(re, {2, 1, 1, -2}, RealKind::Dct2));
  EXPECT_EQ(re[0], 1);
  EXPECT_EQ(im[1], 4);
}

TEST(FftCore, PlansAreKeptAndTheCacheIsBounded) {
  ts::fft::clear_plans();
  std::vector<double> re(64, 1.0), im(64, 0.0);
  for (int twice = 0; twice < 2; ++twice) {
    std::vector<double> other(128, 0.5);  // other arrays of the shape share its plan
    ASSERT_TRUE(ts::fft::complex_split(re.data(), im.data(), ts::fft::line(64), -1));
    ASSERT_TRUE(ts::fft::complex_interleaved(other.data(), ts::fft::line(64), -1));
    EXPECT_EQ(ts::fft::cached_plans(), 1u);
  }
  ASSERT_TRUE(ts::fft::complex_split(re.data(), im.data(), ts::fft::line(64), 1));
  EXPECT_EQ(ts::fft::cached_plans(), 2u);
  const size_t most = ts::fft::max_cached_plans();
  for (size_t n = 2; n < most + 12; ++n) {
    std::vector<double> r(n, 0.0), i(n, 0.0);
    r[1 % n] = 1;
    ASSERT_TRUE(ts::fft::complex_split(r.data(), i.data(), ts::fft::line(static_cast<int64_t>(n)), -1));
    // A unit impulse at 1: e^(-2πik/n) in bin k.
    EXPECT_NEAR(r[n - 1], std::cos(2 * M_PI * double(n - 1) / double(n)), 1e-15) << n;
    EXPECT_LE(ts::fft::cached_plans(), most);
  }
  EXPECT_EQ(ts::fft::cached_plans(), most);
  ts::fft::clear_plans();
  EXPECT_EQ(ts::fft::cached_plans(), 0u);
}

TEST(FftCore, ThreadsShareTheCacheWhileItEvicts) {
  ts::fft::clear_plans();
  const size_t most = ts::fft::max_cached_plans();
  std::vector<int> failures(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < failures.size(); ++t)
    threads.emplace_back([t, most, &failures] {
      for (int round = 0; round < 3; ++round)
        for (size_t n = 2 + t; n < 2 + most; n += 2) {
          std::vector<double> r(n, 1.0), i(n, 0.0);
          // All ones: n in bin 0, nothing elsewhere.
          if (!ts::fft::complex_split(r.data(), i.data(), ts::fft::line(static_cast<int64_t>(n)), round % 2 ? 1 : -1) ||
              std::fabs(r[0] - double(n)) > 1e-12 || std::fabs(r[n - 1]) > 1e-12)
            ++failures[t];
        }
    });
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
  EXPECT_LE(ts::fft::cached_plans(), most);
}

}  // namespace

namespace {

TEST(FftCore, RealToHalfSpectrumAndBack) {
  for (int64_t n : {1, 2, 7, 16, 97, 1024}) {
    const size_t m = static_cast<size_t>(n);
    const auto x = random_doubles(m, static_cast<uint32_t>(n + 50));
    std::vector<double> in = x, pairs(2 * (m / 2 + 1)), back(m);
    ASSERT_TRUE(ts::fft::real_to_half(in.data(), pairs.data(), n));
    const std::vector<double> zeros(m, 0.0);
    const auto w = turns(m);
    for (size_t k = 0; k <= m / 2; ++k)
      EXPECT_LE(std::abs(lcplx(pairs[2 * k], pairs[2 * k + 1]) - direct_bin(x, zeros, k, -1, w)), allowed(m))
          << n << " bin " << k;
    ASSERT_TRUE(ts::fft::half_to_real(pairs.data(), back.data(), n));
    for (size_t j = 0; j < m; ++j) EXPECT_NEAR(back[j] / double(n), x[j], 1e-15) << n << " value " << j;
  }
}

TEST(FftCore, WorkAreaIsKeptForTheNextCall) {
  double* first = ts::fft::work_area(1000);
  ASSERT_NE(first, nullptr);
  first[999] = 7;
  EXPECT_EQ(ts::fft::work_area(10), first);
  EXPECT_EQ(first[999], 7);
  double* bigger = ts::fft::work_area(100000);
  ASSERT_NE(bigger, nullptr);
  bigger[99999] = 1;
}

}  // namespace
