// The eight Fourier transforms: numpy.fft's values (data/make_fourier_reference.py) with this
// system's signs and scales, round trips, sizes and argument rules.
#include <cfenv>
#include <map>
#include <random>

#include "fourier_fixture.h"

namespace fourier_test {
namespace {

struct Reference {
  const char* transform;
  int rows, cols, index;
  double re, im, sum_abs;
};
const Reference kReference[] = {
#include "data/fourier_reference.inc"
};

std::vector<double> real_input(int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int m = 0; m < n; ++m) v[static_cast<size_t>(m)] = std::sin(0.37 * m + 0.2) + 0.5 * std::cos(0.011 * m * double(m));
  return v;
}

TEST_F(FourierTest, MatchNumpy) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  const std::map<std::string, Entry> entries = {
      {"fft", fft_entry}, {"FFT", FFT_entry}, {"cfft", cfft_entry}, {"icfft", icfft_entry},
      {"CFFT", [](XfnCallContext* c, Anyval* v) { return reinterpret_cast<Anyval*>(CFFT(c, v)); }},
      {"ICFFT", [](XfnCallContext* c, Anyval* v) { return reinterpret_cast<Anyval*>(ICFFT(c, v)); }}};
  std::string last;
  std::vector<cplx> got;
  int failures = 0;
  for (const Reference& r : kReference) {
    const std::string key = std::string(r.transform) + std::to_string(r.rows) + "x" + std::to_string(r.cols);
    if (key != last) {
      last = key;
      Anyval* input;
      if (r.cols == 1 && (r.transform == std::string("fft") || r.transform == std::string("FFT"))) {
        input = column(real_input(r.rows));
      } else {
        std::vector<double> re, im;
        for (int q = 0; q < r.cols; ++q)
          for (int p = 0; p < r.rows; ++p) {
            re.push_back(std::sin(0.7 * p + 1.3 * q + 0.1));
            im.push_back(std::cos(0.3 * p - 0.9 * q));
          }
        input = matrix(r.rows, r.cols, re, im);
      }
      got = elements(entries.at(r.transform)(&ctx_, input));
    }
    // The power-of-two core's twelve-digit 2π: 1e-11 of Σ|x| (times its scale 1/√N or 1/N);
    // the mixed-radix core: rounding, 1e-14 of Σ|x|.
    const bool real = r.transform == std::string("fft") || r.transform == std::string("FFT");
    const double scale = r.transform == std::string("fft") ? 1 / std::sqrt(double(r.rows))
                         : r.transform == std::string("FFT") ? 1.0 / r.rows
                                                              : 1;
    const double allowed = (real ? 1e-11 * scale : 1e-14 * std::max(1.0, double(r.rows * r.cols))) * r.sum_abs;
    const double d = r.index < int(got.size()) ? std::abs(got[static_cast<size_t>(r.index)] - cplx(r.re, r.im)) : INFINITY;
    if (!(d <= allowed) && ++failures <= 10)
      ADD_FAILURE() << key << "[" << r.index << "] off by " << d << " > " << allowed;
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(FourierTest, RoundTrips) {
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int n : {8, 16, 1024, 1 << 20}) {
    std::vector<double> v(static_cast<size_t>(n));
    for (double& e : v) e = u(engine);
    Anyval* x = column(v);
    const auto a = elements(ifft_entry(&ctx_, fft_entry(&ctx_, x)));
    const auto b = elements(IFFT_entry(&ctx_, FFT_entry(&ctx_, x)));
    ASSERT_EQ(a.size(), v.size());
    ASSERT_EQ(b.size(), v.size());
    double da = 0, db = 0;
    for (size_t k = 0; k < v.size(); ++k) {
      da = std::fmax(da, std::abs(a[k] - v[k]));
      db = std::fmax(db, std::abs(b[k] - v[k]));
    }
    EXPECT_LE(da, 1e-10) << n;
    EXPECT_LE(db, 1e-10) << n;
  }
  for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {7, 1}, {1, 7}, {3, 5}, {97, 2}, {1024, 1}}) {
    std::vector<double> re(static_cast<size_t>(r * c)), im(re.size());
    for (size_t k = 0; k < re.size(); ++k) re[k] = u(engine), im[k] = u(engine);
    Anyval* x = matrix(r, c, re, im);
    const auto a = elements(icfft_entry(&ctx_, cfft_entry(&ctx_, x)));
    const auto b = elements(reinterpret_cast<Anyval*>(ICFFT(&ctx_, reinterpret_cast<Anyval*>(CFFT(&ctx_, x)))));
    for (size_t k = 0; k < re.size(); ++k) {
      EXPECT_LE(std::abs(a[k] - cplx(re[k], im[k])), 1e-13) << r << "x" << c;
      EXPECT_LE(std::abs(b[k] - cplx(re[k], im[k])), 1e-13) << r << "x" << c;
    }
  }
}

TEST_F(FourierTest, KnownSpectraAndAgreementOfTheRealAndComplexForms) {
  Anyval* delta = column({1, 0, 0, 0, 0, 0, 0, 0});
  for (const cplx& e : elements(fft_entry(&ctx_, delta))) EXPECT_NEAR(std::abs(e - 1 / std::sqrt(8.0)), 0, 1e-15);
  const auto big = elements(FFT_entry(&ctx_, delta));
  ASSERT_EQ(big.size(), 5u);
  for (const cplx& e : big) EXPECT_NEAR(std::abs(e - 0.125), 0, 1e-15);
  const std::vector<double> v = real_input(64);
  const auto half = elements(fft_entry(&ctx_, column(v)));
  const auto full = elements(cfft_entry(&ctx_, column(v)));
  ASSERT_EQ(half.size(), 33u);
  for (size_t k = 0; k < half.size(); ++k) EXPECT_LE(std::abs(half[k] - full[k]), 1e-11);
  const auto lone = elements(cfft_entry(&ctx_, matrix(1, 1, {2.5}, {-1})));
  EXPECT_EQ(lone, std::vector<cplx>{cplx(2.5, -1)});
}

TEST_F(FourierTest, SizesAndArgumentRules) {
  Anyval* f = function([](cplx z) { return z; });
  EXPECT_EQ(error_of(fft_entry(&ctx_, column({1, 2, 3, 4}))), (ErrorInfo{"too few elements", 1, 0}));
  EXPECT_EQ(error_of(fft_entry(&ctx_, column(std::vector<double>(12, 1.0)))), (ErrorInfo{"wrong size vector", 1, 0}));
  EXPECT_EQ(error_of(fft_entry(&ctx_, matrix(8, 2, std::vector<double>(16, 1.0)))), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(ifft_entry(&ctx_, column(std::vector<double>(8, 1.0)))), (ErrorInfo{"wrong size vector", 1, 0}));
  for (int rows : {5, 9, 17}) EXPECT_EQ(elements(ifft_entry(&ctx_, column(std::vector<double>(size_t(rows), 1.0)))).size(), size_t(2 * (rows - 1)));
  Anyval* complex8 = column(std::vector<double>(8, 1.0), std::vector<double>(8, 1.0));
  EXPECT_EQ(error_of(fft_entry(&ctx_, complex8)), (ErrorInfo{"must be real", 1, 0}));
  EXPECT_EQ(error_of(FFT_entry(&ctx_, complex8)), (ErrorInfo{"must be real", 1, 0}));
  EXPECT_TRUE(is_kind(ifft_entry(&ctx_, column(std::vector<double>(9, 1.0), std::vector<double>(9, 1.0))), Mat));
  EXPECT_EQ(error_of(fft_entry(&ctx_, f)), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(cfft_entry(&ctx_, number(1))), (ErrorInfo{"must be array", 1, 0}));
  EXPECT_EQ(error_of(IFFT_entry(&ctx_, number(1))), (ErrorInfo{"must be vector", 1, 0}));
  aMatrix* nested = ts::testing::make_column(gc_, std::vector<double>(8, 1.0));
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* n = reinterpret_cast<Anyval*>(nested);
  EXPECT_EQ(error_of(FFT_entry(&ctx_, n)), (ErrorInfo{"may not be nested", 1, 0}));
  EXPECT_EQ(error_of(cfft_entry(&ctx_, n)), (ErrorInfo{"may not be nested", 0, 0}));
  EXPECT_EQ(error_of(wave_entry(&ctx_, n)), (ErrorInfo{"may not be nested", 1, 0}));
}

TEST_F(FourierTest, CallersFloatingPointStateIsKept) {
  std::fesetround(FE_UPWARD);
  const auto got = elements(cfft_entry(&ctx_, column({INFINITY, 1, 2})));
  EXPECT_TRUE(std::isnan(got[1].real()) || std::isinf(got[1].real()));
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO), 0);
  std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace fourier_test
