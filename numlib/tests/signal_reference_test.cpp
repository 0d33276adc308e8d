// The signal routines against tables made independently by numpy and scipy
// (data/make_signal_references.py).
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "numlib/signal.h"
#include "numlib_fixture.h"

namespace {

// One table line: its words after the case name; ints() and doubles() read them in order.
class Line {
 public:
  explicit Line(std::istringstream& in) : in_(in) {}
  long long integer() {
    long long v = 0;
    in_ >> v;
    return v;
  }
  std::string word() {
    std::string w;
    in_ >> w;
    return w;
  }
  std::vector<double> doubles() {
    const long long n = integer();
    std::vector<double> v(static_cast<size_t>(n));
    for (auto& x : v) in_ >> x;
    return v;
  }

 private:
  std::istringstream& in_;
};

// Calls f(line) for every table line of the kind.
template <class F>
int for_each_case(const std::string& kind, F&& f) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/signal_references.txt");
  EXPECT_TRUE(in.good());
  std::string text;
  int count = 0;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string w;
    words >> w;
    if (w != kind) continue;
    Line line(words);
    f(line);
    ++count;
  }
  EXPECT_GT(count, 0) << kind;
  return count;
}

void expect_near_all(const std::vector<double>& got, const std::vector<double>& want, double tol,
                     const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_NEAR(got[i], want[i], tol * (1 + std::fabs(want[i]))) << what << " at " << i;
}

TEST(SignalReference, FilterAgainstNdimage) {
  for_each_case("filter", [](Line& l) {
    const int convolve = int(l.integer()), boundary = int(l.integer());
    const int R = int(l.integer()), C = int(l.integer()), Kr = int(l.integer()),
              Kc = int(l.integer());
    const int a = int(l.integer()), b = int(l.integer()), c = int(l.integer()),
              d = int(l.integer());
    const int P = int(l.integer()), Q = int(l.integer());
    Matrix x(R, C, MUTIL_DOUBLE, l.doubles()), h(Kr, Kc, MUTIL_DOUBLE, l.doubles());
    const std::vector<double> want = l.doubles();
    Matrix y(P, Q, MUTIL_DOUBLE);
    const auto f = convolve ? siguniv_convolve : siguniv_correlate;
    ASSERT_EQ(f(&x.m, &h.m, a, b, c, d, uint32_t(boundary), nullptr, &y.m), 0);
    std::ostringstream what;
    what << (convolve ? "convolve" : "correlate") << " boundary " << boundary << " " << R << "x"
         << C << " kernel " << Kr << "x" << Kc << " steps " << a << "," << b << " origin " << c
         << "," << d;
    expect_near_all(y.values<double>(), want, 1e-12, what.str());
  });
}

TEST(SignalReference, HartleyAgainstFourier) {
  for_each_case("hartley", [](Line& l) {
    const int n = int(l.integer());
    Matrix x(1, n, MUTIL_DOUBLE, l.doubles()), y(1, n, MUTIL_DOUBLE);
    ASSERT_EQ(siguniv_transform_hartley(&x.m, nullptr, &y.m), 0);
    expect_near_all(y.values<double>(), l.doubles(), 1e-12, "hartley " + std::to_string(n));
    // The transform is its own inverse.
    Matrix z(1, n, MUTIL_DOUBLE);
    ASSERT_EQ(siguniv_transform_hartley(&y.m, nullptr, &z.m), 0);
    expect_near_all(z.values<double>(), x.values<double>(), 1e-12, "twice");
  });
}

bool power_of_two(int n) { return (n & (n - 1)) == 0; }

TEST(SignalReference, CosineTransformsAgainstScipy) {
  for_each_case("dct", [](Line& l) {
    const int n = int(l.integer());
    const std::vector<double> xs = l.doubles(), want = l.doubles();
    const std::string what = "dct " + std::to_string(n);
    // A column and a row give the same coefficients.
    for (const bool column : {true, false}) {
      Matrix x(column ? n : 1, column ? 1 : n, MUTIL_DOUBLE, xs);
      Matrix y(x.m.nrow, x.m.ncol, MUTIL_DOUBLE), back(x.m.nrow, x.m.ncol, MUTIL_DOUBLE);
      ASSERT_EQ(siguniv_transform_discrete_cosine_II(&x.m, nullptr, &y.m), 0) << what;
      expect_near_all(y.values<double>(), want, 1e-11, what);
      ASSERT_EQ(siguniv_transform_discrete_cosine_II_inverse(&y.m, nullptr, &back.m), 0);
      expect_near_all(back.values<double>(), xs, 1e-11, what + " inverse");
      if (!power_of_two(n)) continue;
      ASSERT_EQ(siguniv_transform_discrete_cosine_II_pow2(&x.m, nullptr, &y.m), 0) << what;
      expect_near_all(y.values<double>(), want, 1e-11, what + " pow2");
      ASSERT_EQ(siguniv_transform_discrete_cosine_II_inverse_pow2(&y.m, nullptr, &back.m), 0);
      expect_near_all(back.values<double>(), xs, 1e-11, what + " pow2 inverse");
    }
  });
}

TEST(SignalReference, TwoDimensionalCosineTransformsAgainstScipy) {
  for_each_case("dct2", [](Line& l) {
    const int R = int(l.integer()), C = int(l.integer());
    Matrix x(R, C, MUTIL_DOUBLE, l.doubles());
    const std::vector<double> want = l.doubles();
    const std::string what = "dct2 " + std::to_string(R) + "x" + std::to_string(C);
    Matrix y(R, C, MUTIL_DOUBLE), back(R, C, MUTIL_DOUBLE);
    ASSERT_EQ(siguniv_transform_discrete_cosine_II_2d(&x.m, 0, nullptr, &y.m), 0);
    expect_near_all(y.values<double>(), want, 1e-11, what);
    ASSERT_EQ(siguniv_transform_discrete_cosine_II_2d(&y.m, 1, nullptr, &back.m), 0);
    expect_near_all(back.values<double>(), x.values<double>(), 1e-11, what + " inverse");
    if (!power_of_two(R) || !power_of_two(C)) return;
    ASSERT_EQ(siguniv_transform_discrete_cosine_II_2d_pow2(&x.m, 0, nullptr, &y.m), 0);
    expect_near_all(y.values<double>(), want, 1e-11, what + " pow2");
    ASSERT_EQ(siguniv_transform_discrete_cosine_II_2d_pow2(&y.m, 7, nullptr, &back.m), 0);
    expect_near_all(back.values<double>(), x.values<double>(), 1e-11, what + " pow2 inverse");
  });
}

TEST(SignalReference, FourierAgainstNumpyEveryLength) {
  for_each_case("fft", [](Line& l) {
    const int n = int(l.integer());
    const std::vector<double> xs = l.doubles(), fwd = l.doubles(), inv = l.doubles();
    const std::string what = "fft " + std::to_string(n);
    // Two columns: the data and its reverse, transformed independently.
    std::vector<double> two(4 * size_t(n));
    for (int r = 0; r < n; ++r)
      for (int k = 0; k < 2; ++k) {
        two[4 * r + k] = xs[2 * r + k];
        two[4 * r + 2 + k] = xs[2 * (n - 1 - r) + k];
      }
    Matrix x(n, 2, MUTIL_DCOMPLEX, two), y(n, 2, MUTIL_DCOMPLEX);
    for (const uint8_t inverse : {0, 1}) {
      ASSERT_EQ(siguniv_transform_discrete_fourier(&x.m, inverse, nullptr, &y.m), 0) << what;
      const double* got = y.data<double>();
      std::vector<double> col0(2 * size_t(n));
      for (int r = 0; r < n; ++r) col0[2 * r] = got[4 * r], col0[2 * r + 1] = got[4 * r + 1];
      expect_near_all(col0, inverse ? inv : fwd, 1e-11, what + (inverse ? " inverse" : ""));
    }
  });
}

TEST(SignalReference, WindowsAgainstScipy) {
  using Window = _mutil_errcode (*)(mutil_interrupt_context*, _univ_mat*);
  using ParamWindow = _mutil_errcode (*)(double, mutil_interrupt_context*, _univ_mat*);
  const std::map<std::string, Window> plain = {{"hanning", siguniv_window_hanning},
                                               {"blackman", siguniv_window_blackman},
                                               {"hamming", siguniv_window_hamming},
                                               {"nuttall", siguniv_window_nuttall}};
  const std::map<std::string, std::pair<ParamWindow, double>> with = {
      {"kaiser", {siguniv_window_kaiser, 2e-6}},  // polynomial Bessel approximation
      {"gaussian", {siguniv_window_gaussian, 1e-12}}};
  for_each_case("window", [&](Line& l) {
    const std::string name = l.word();
    const int n = int(l.integer());
    const double p = double(l.integer()) / 1000;
    const std::vector<double> want = l.doubles();
    Matrix w(n, 1, MUTIL_DOUBLE);
    double tol = 1e-12;
    if (plain.count(name)) {
      ASSERT_EQ(plain.at(name)(nullptr, &w.m), 0) << name;
    } else {
      ASSERT_EQ(with.at(name).first(p, nullptr, &w.m), 0) << name;
      tol = with.at(name).second;
    }
    expect_near_all(w.values<double>(), want, tol, name + " " + std::to_string(n));
  });
}

}  // namespace
