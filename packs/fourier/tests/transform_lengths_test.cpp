// cfft and icfft at lengths with large prime factors and a large prime: sampled bins against
// the direct sum in long double, round trips, and calls that share a cached plan.
#include <random>

#include "fourier_fixture.h"

namespace fourier_test {
namespace {

// Bin k of Σ x_j e^{sign·2πi·jk/n}, in long double.
cplx direct_bin(const std::vector<double>& re, const std::vector<double>& im, size_t k, int sign) {
  const size_t n = re.size();
  const long double pi2 = 6.283185307179586476925286766559L;
  long double sr = 0, si = 0;
  for (size_t j = 0; j < n; ++j) {
    const long double a = sign * pi2 * static_cast<long double>((j * k) % n) / static_cast<long double>(n);
    const long double c = std::cos(a), s = std::sin(a);
    sr += re[j] * c - im[j] * s;
    si += re[j] * s + im[j] * c;
  }
  return {static_cast<double>(sr), static_cast<double>(si)};
}

TEST_F(FourierTest, LargePrimeFactorsMatchTheDirectSumAndRoundTrip) {
  std::mt19937 engine(17);
  std::uniform_real_distribution<double> u(-1, 1);
  // 2 x 32771 and 3 x 4099 (large prime factors), the prime 65537.
  for (int n : {65542, 12297, 65537}) {
    std::vector<double> re(static_cast<size_t>(n)), im(re.size());
    for (size_t k = 0; k < re.size(); ++k) re[k] = u(engine), im[k] = u(engine);
    Anyval* x = column(re, im);
    const auto spectrum = elements(cfft_entry(&ctx_, x));
    ASSERT_EQ(spectrum.size(), re.size());
    // cfft: exponent +1, scale 1/√n.
    const double s = 1 / std::sqrt(double(n));
    for (size_t k : {size_t{0}, size_t{1}, size_t{4099}, size_t(n / 2), size_t(n - 1)})
      EXPECT_LE(std::abs(spectrum[k] - direct_bin(re, im, k, 1) * s), 1e-13) << n << " bin " << k;
    const auto back = elements(icfft_entry(&ctx_, cfft_entry(&ctx_, x)));
    double error = 0;
    for (size_t k = 0; k < re.size(); ++k) error = std::fmax(error, std::abs(back[k] - cplx(re[k], im[k])));
    EXPECT_LE(error, 1e-13) << n;
  }
}

TEST_F(FourierTest, CallsOfOneShapeAgreeBitForBit) {
  // A prime by a prime: both dimensions of the 2-D transform; the second call's planes are
  // new values (other addresses) transformed by the cached plans.
  std::vector<double> re(17 * 3), im(re.size());
  for (size_t k = 0; k < re.size(); ++k) re[k] = std::sin(0.3 * double(k)), im[k] = std::cos(1.7 * double(k));
  const auto first = elements(reinterpret_cast<Anyval*>(CFFT(&ctx_, matrix(17, 3, re, im))));
  const auto again = elements(reinterpret_cast<Anyval*>(CFFT(&ctx_, matrix(17, 3, re, im))));
  ASSERT_EQ(first.size(), re.size());
  EXPECT_EQ(first, again);
  // Against the direct 2-D sum (CFFT: exponent -1, scale 1/n), element (p, q) at p + 17 q.
  for (int p : {0, 5, 16})
    for (int q = 0; q < 3; ++q) {
      cplx want = 0;
      for (int m = 0; m < 17; ++m)
        for (int n = 0; n < 3; ++n)
          want += cplx(re[size_t(m + 17 * n)], im[size_t(m + 17 * n)]) *
                  std::polar(1.0, -2 * M_PI * (double(p * m) / 17 + double(q * n) / 3));
      EXPECT_LE(std::abs(first[size_t(p + 17 * q)] - want / 51.0), 1e-14) << p << "," << q;
    }
}

}  // namespace
}  // namespace fourier_test
