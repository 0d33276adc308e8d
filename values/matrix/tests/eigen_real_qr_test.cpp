// The QR iteration with windowed sweeps against the reflector-by-reflector iteration, bit for
// bit: eigenvalues, the quasi-triangular form and the accumulated transformations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "double_double.h"
#include "eigen_real_kernels.h"
#include "hqr_reference.h"
#include "simd_levels.h"

namespace {

using eigen_detail::DD;

struct Case {
  const char* name;
  int n, low, igh;
  double zero_share;  // share of Hessenberg elements set to 0 (zero bulge columns)
  double grading;     // element (i, j) scaled by grading^(i - j)
};

template <class T>
T element(double v, double) { return static_cast<T>(v); }
// Double-double elements get lower parts too, so that every operation's lower half shows.
template <>
DD element<DD>(double v, double u) { return DD(v, v * u * 0x1p-54); }

// A random upper Hessenberg matrix, column-major, stride n.
template <class T>
std::vector<T> hessenberg(const Case& c, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> h(static_cast<size_t>(c.n) * c.n, T(0));
  for (int j = 0; j < c.n; ++j)
    for (int i = 0; i <= std::min(j + 1, c.n - 1); ++i) {
      const double v = u(engine);
      if (u(engine) < 2 * c.zero_share - 1) continue;
      h[i + static_cast<size_t>(j) * c.n] =
          element<T>(v * std::pow(c.grading, i - j), u(engine));
    }
  return h;
}

template <class T>
bool same(T a, T b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}
bool same(DD a, DD b) { return same(a.hi, b.hi) && same(a.lo, b.lo); }

// The iteration under test on a column-major array (stride n); double-double arrays go
// through the higher and lower planes the kernels work on.
template <class T>
const char* hqr_of(std::vector<T>& h, int n, int low, int igh, std::vector<T>& wr,
                   std::vector<T>& wi) {
  return eigen_detail::hqr(h.data(), n, n, low, igh, wr.data(), wi.data());
}
template <class T>
const char* schur_of(std::vector<T>& h, int n, int low, int igh, std::vector<T>& wr,
                     std::vector<T>& wi, std::vector<T>& z, T& norm) {
  return eigen_detail::hqr2_schur(h.data(), n, n, low, igh, wr.data(), wi.data(), z.data(), n,
                                  norm);
}

struct Planes {
  std::vector<double> hi, lo;
  explicit Planes(const std::vector<DD>& a) {
    for (const DD& v : a) {
      hi.push_back(v.hi);
      lo.push_back(v.lo);
    }
  }
  eigen_detail::DDPlane plane(int n) { return {hi.data(), lo.data(), n}; }
  void back_to(std::vector<DD>& a) const {
    for (size_t k = 0; k < a.size(); ++k) a[k] = DD(hi[k], lo[k]);
  }
};

template <>
const char* hqr_of<DD>(std::vector<DD>& h, int n, int low, int igh, std::vector<DD>& wr,
                       std::vector<DD>& wi) {
  Planes hp(h);
  const char* key = eigen_detail::hqr(hp.plane(n), n, low, igh, wr.data(), wi.data());
  hp.back_to(h);
  return key;
}
template <>
const char* schur_of<DD>(std::vector<DD>& h, int n, int low, int igh, std::vector<DD>& wr,
                         std::vector<DD>& wi, std::vector<DD>& z, DD& norm) {
  Planes hp(h), zp(z);
  const char* key = eigen_detail::hqr2_schur(hp.plane(n), n, low, igh, wr.data(), wi.data(),
                                             zp.plane(n), norm);
  hp.back_to(h);
  zp.back_to(z);
  return key;
}

template <class T>
void expect_same(const std::vector<T>& got, const std::vector<T>& expected, const char* what,
                 const Case& c) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k)
    ASSERT_TRUE(same(got[k], expected[k]))
        << c.name << ": " << what << "[" << k << "] " << static_cast<double>(got[k]) << " vs "
        << static_cast<double>(expected[k]);
}

const Case CASES[] = {
    {"order 1", 1, 0, 0, 0.0, 1.0},
    {"order 3", 3, 0, 2, 0.0, 1.0},
    {"one window", 8, 0, 7, 0.0, 1.0},
    {"past one window", 9, 0, 8, 0.0, 1.0},
    {"two windows and a bit", 19, 0, 18, 0.0, 1.0},
    {"order 40", 40, 0, 39, 0.0, 1.0},
    {"order 67", 67, 0, 66, 0.0, 1.0},
    {"isolated ends", 30, 3, 24, 0.0, 1.0},
    {"sparse", 25, 0, 24, 0.45, 1.0},
    {"very sparse", 33, 1, 30, 0.7, 1.0},
    {"graded down", 24, 0, 23, 0.0, 0.1},
    {"graded up", 24, 0, 23, 0.0, 10.0},
};

template <class T>
class RealQrSweeps : public ::testing::Test {};
using ElementTypes = ::testing::Types<long double, double, DD>;
TYPED_TEST_SUITE(RealQrSweeps, ElementTypes);

TYPED_TEST(RealQrSweeps, EigenvaluesOnlyMatchTheReference) {
  using T = TypeParam;
  at_each_simd_level([] {
    for (const Case& c : CASES) {
      std::vector<T> h = hessenberg<T>(c, 7 + c.n), expected_h = h;
      std::vector<T> wr(c.n), wi(c.n), expected_wr(c.n), expected_wi(c.n);
      T expected_norm = 0;
      const char* key = hqr_of(h, c.n, c.low, c.igh, wr, wi);
      const char* expected_key = hqr_reference::iterate<false, T>(
          expected_h.data(), c.n, c.n, c.low, c.igh, expected_wr.data(), expected_wi.data(),
          nullptr, 0, expected_norm);
      EXPECT_EQ(key == nullptr, expected_key == nullptr) << c.name;
      expect_same(wr, expected_wr, "wr", c);
      expect_same(wi, expected_wi, "wi", c);
      expect_same(h, expected_h, "h", c);
    }
  });
}

TYPED_TEST(RealQrSweeps, SchurFormAndTransformationsMatchTheReference) {
  using T = TypeParam;
  at_each_simd_level([] {
    for (const Case& c : CASES) {
      std::vector<T> h = hessenberg<T>(c, 11 + c.n), expected_h = h;
      // A full transformation plane, so that every row low..igh shows its updates.
      Case full = c;
      full.zero_share = 0.0;
      std::vector<T> z = hessenberg<T>(full, 3 + c.n);
      for (size_t k = 0; k < z.size(); ++k) z[k] += static_cast<T>(0.25 * (k % 7));
      std::vector<T> expected_z = z;
      std::vector<T> wr(c.n), wi(c.n), expected_wr(c.n), expected_wi(c.n);
      T norm = 0, expected_norm = 0;
      const char* key = schur_of(h, c.n, c.low, c.igh, wr, wi, z, norm);
      const char* expected_key = hqr_reference::iterate<true, T>(
          expected_h.data(), c.n, c.n, c.low, c.igh, expected_wr.data(), expected_wi.data(),
          expected_z.data(), c.n, expected_norm);
      EXPECT_EQ(key == nullptr, expected_key == nullptr) << c.name;
      EXPECT_TRUE(same(norm, expected_norm)) << c.name;
      expect_same(wr, expected_wr, "wr", c);
      expect_same(wi, expected_wi, "wi", c);
      expect_same(h, expected_h, "h", c);
      expect_same(z, expected_z, "z", c);
    }
  });
}

TYPED_TEST(RealQrSweeps, StructuredMatricesMatchTheReference) {
  // A cyclic permutation needs the exceptional shifts; a NaN never converges; a matrix of
  // repeated blocks gives exact zeros inside the bulge.
  using T = TypeParam;
  const int n = 12;
  std::vector<T> cyclic(n * n, T(0.0)), with_nan, blocks(n * n, T(0.0));
  for (int j = 0; j < n; ++j) cyclic[(j + 1) % n + j * n] = T(1.0);
  with_nan = cyclic;
  with_nan[5 + 4 * n] = T(std::numeric_limits<double>::quiet_NaN());
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= std::min(j + 1, n - 1); ++i)
      blocks[i + j * n] = (i / 2 == j / 2) ? T(1.0 + (i + j) % 3) : T(0.0);
  const Case c{"structured", n, 0, n - 1, 0.0, 1.0};
  at_each_simd_level([&] {
    for (const auto* a : {&cyclic, &with_nan, &blocks}) {
      std::vector<T> h = *a, expected_h = *a;
      std::vector<T> z(n * n, T(0.0));
      for (int i = 0; i < n; ++i) z[i + i * n] = T(1.0);
      std::vector<T> expected_z = z;
      std::vector<T> wr(n), wi(n), ewr(n), ewi(n);
      T norm = 0, enorm = 0;
      const char* key = schur_of(h, n, 0, n - 1, wr, wi, z, norm);
      const char* expected_key = hqr_reference::iterate<true, T>(
          expected_h.data(), n, n, 0, n - 1, ewr.data(), ewi.data(), expected_z.data(), n, enorm);
      EXPECT_EQ(key == nullptr, expected_key == nullptr);
      expect_same(wr, ewr, "wr", c);
      expect_same(wi, ewi, "wi", c);
      expect_same(h, expected_h, "h", c);
      expect_same(z, expected_z, "z", c);
    }
  });
}

}  // namespace
