// The split-plane transform against the direct transform.
#include <random>

#include "fourier/fft_cores.h"
#include "fourier_fixture.h"

namespace fourier_test {
namespace {

std::vector<cplx> random_values(size_t n, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<cplx> x(n);
  for (auto& v : x) v = {u(engine), u(engine)};
  return x;
}

double max_difference(const std::vector<cplx>& a, const std::vector<cplx>& b) {
  double d = 0;
  for (size_t k = 0; k < a.size(); ++k) d = std::fmax(d, std::abs(a[k] - b[k]));
  return std::isnan(d) ? INFINITY : d;
}

TEST(MixedRadixCore, MatchesTheDirectTransformForEveryLengthAndSign) {
  for (int n : {2, 3, 4, 5, 7, 9, 12, 16, 25, 30, 97, 210, 1024}) {
    for (int isn : {1, -1}) {
      const auto x = random_values(static_cast<size_t>(n), static_cast<uint32_t>(n));
      std::vector<double> re, im;
      for (const cplx& v : x) {
        re.push_back(v.real());
        im.push_back(v.imag());
      }
      ASSERT_EQ(mixed_radix_fft(re.data(), im.data(), n, n, n, isn), 0);
      std::vector<cplx> got;
      for (int k = 0; k < n; ++k) got.emplace_back(re[k], im[k]);
      EXPECT_LE(max_difference(got, direct_dft(x, isn)), 64 * 2.2e-16 * n) << n << " sign " << isn;
    }
  }
}

TEST(MixedRadixCore, TwoDimensionalCallsTransformColumnsThenRows) {
  // A 3 x 4 array: columns (12, 3, 3), then rows (12, 4, 12).
  const int r = 3, c = 4;
  const auto x = random_values(12, 7);
  std::vector<double> re, im;
  for (const cplx& v : x) {
    re.push_back(v.real());
    im.push_back(v.imag());
  }
  ASSERT_EQ(mixed_radix_fft(re.data(), im.data(), 12, r, r, 1), 0);
  ASSERT_EQ(mixed_radix_fft(re.data(), im.data(), 12, c, 12, 1), 0);
  for (int p = 0; p < r; ++p)
    for (int q = 0; q < c; ++q) {
      cplx want = 0;
      for (int m = 0; m < r; ++m)
        for (int n = 0; n < c; ++n)
          want += x[static_cast<size_t>(m + n * r)] * std::polar(1.0, 2 * M_PI * (double(p * m) / r + double(q * n) / c));
      EXPECT_LE(std::abs(cplx(re[p + q * r], im[p + q * r]) - want), 1e-13) << p << "," << q;
    }
}

}  // namespace
}  // namespace fourier_test
