// wave and iwave against a direct evaluation of the D4 filter equations, round trips and the
// argument rules.
#include <random>

#include "fourier_fixture.h"

namespace fourier_test {
namespace {

constexpr double C0 = 0.4829629131445341, C1 = 0.8365163037378077;
constexpr double C2 = 0.2241438680420134, C3 = -0.1294095225512603;

// The forward pyramid written out level by level from the filter equations (1-based, cyclic).
std::vector<double> direct_wave(std::vector<double> a) {
  for (size_t m = a.size(); m >= 4; m /= 2) {
    const size_t h = m / 2;
    auto A = [&](long i) { return a[static_cast<size_t>(((i - 1) % long(m) + long(m)) % long(m))]; };
    std::vector<double> w(m);
    for (size_t j = 1; j <= h; ++j) {
      const long J = static_cast<long>(j);
      w[j - 1] = C0 * A(2 * J - 1) + C1 * A(2 * J) + C2 * A(2 * J + 1) + C3 * A(2 * J + 2);
      w[h + j - 1] = C3 * A(2 * J - 3) - C2 * A(2 * J - 2) + C1 * A(2 * J - 1) - C0 * A(2 * J);
    }
    std::copy(w.begin(), w.end(), a.begin());
  }
  return a;
}

TEST_F(FourierTest, WaveFollowsTheFilterEquations) {
  const auto ones = elements(wave_entry(&ctx_, column({1, 1, 1, 1})));
  ASSERT_EQ(ones.size(), 4u);
  EXPECT_NEAR(ones[0].real(), std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(ones[1].real(), std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(ones[2].real(), 0, 1e-15);
  EXPECT_NEAR(ones[3].real(), 0, 1e-15);
  const auto ramp = elements(wave_entry(&ctx_, column({1, 2, 3, 4})));
  EXPECT_DOUBLE_EQ(ramp[2].real(), C3 * 3 - C2 * 4 + C1 * 1 - C0 * 2);
  EXPECT_DOUBLE_EQ(ramp[3].real(), C3 * 1 - C2 * 2 + C1 * 3 - C0 * 4);
  const auto two = elements(wave_entry(&ctx_, column({5, -7})));
  EXPECT_EQ(two, (std::vector<cplx>{5, -7}));
  std::mt19937 engine(3);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n : {8u, 64u, 4096u}) {
    std::vector<double> v(n);
    for (double& e : v) e = u(engine);
    const auto got = elements(wave_entry(&ctx_, column(v)));
    const auto want = direct_wave(v);
    for (size_t k = 0; k < n; ++k) EXPECT_NEAR(got[k].real(), want[k], 1e-14) << n << " row " << k;
  }
}

TEST_F(FourierTest, IwaveUndoesWave) {
  std::mt19937 engine(4);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n : {size_t{4}, size_t{8}, size_t{1024}, size_t{1} << 20}) {
    std::vector<double> v(n);
    for (double& e : v) e = u(engine);
    const auto back = elements(iwave_entry(&ctx_, wave_entry(&ctx_, column(v))));
    ASSERT_EQ(back.size(), n);
    double d = 0;
    for (size_t k = 0; k < n; ++k) d = std::fmax(d, std::fabs(back[k].real() - v[k]));
    EXPECT_LE(d, 1e-12) << n;
  }
}

TEST_F(FourierTest, WaveArgumentRules) {
  Anyval* f = function([](cplx z) { return z; });
  EXPECT_EQ(error_of(wave_entry(&ctx_, column(std::vector<double>(6, 1.0)))),
            (ErrorInfo{"number of rows must be power of 2", 1, 0}));
  EXPECT_EQ(error_of(wave_entry(&ctx_, column({1}))), (ErrorInfo{"too few elements", 1, 0}));
  EXPECT_EQ(error_of(wave_entry(&ctx_, matrix(2, 2, {1, 2, 3, 4}))), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(iwave_entry(&ctx_, column({1, 2}, {0, 1}))), (ErrorInfo{"must be real", 1, 0}));
  EXPECT_EQ(error_of(iwave_entry(&ctx_, f)), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(wave_entry(&ctx_, number(2))), (ErrorInfo{"must be vector", 1, 0}));
  // The argument itself is never changed.
  Anyval* v = column({1, 2, 3, 4});
  wave_entry(&ctx_, v);
  EXPECT_EQ(elements(v), (std::vector<cplx>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace fourier_test
