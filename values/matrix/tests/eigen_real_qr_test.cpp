// The QR iteration with windowed sweeps against the reflector-by-reflector iteration, bit for
// bit: eigenvalues, the quasi-triangular form and the accumulated transformations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "eigen_real_kernels.h"
#include "hqr_reference.h"

namespace {

struct Case {
  const char* name;
  int n, low, igh;
  double zero_share;  // share of Hessenberg elements set to 0 (zero bulge columns)
  double grading;     // element (i, j) scaled by grading^(i - j)
};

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
      h[i + static_cast<size_t>(j) * c.n] = static_cast<T>(v * std::pow(c.grading, i - j));
    }
  return h;
}

template <class T>
bool same(T a, T b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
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
using ElementTypes = ::testing::Types<long double, double>;
TYPED_TEST_SUITE(RealQrSweeps, ElementTypes);

TYPED_TEST(RealQrSweeps, EigenvaluesOnlyMatchTheReference) {
  using T = TypeParam;
  for (const Case& c : CASES) {
    std::vector<T> h = hessenberg<T>(c, 7 + c.n), expected_h = h;
    std::vector<T> wr(c.n), wi(c.n), expected_wr(c.n), expected_wi(c.n);
    T expected_norm = 0;
    const char* key = eigen_detail::hqr(h.data(), c.n, c.n, c.low, c.igh, wr.data(), wi.data());
    const char* expected_key = hqr_reference::iterate<false, T>(
        expected_h.data(), c.n, c.n, c.low, c.igh, expected_wr.data(), expected_wi.data(),
        nullptr, 0, expected_norm);
    EXPECT_EQ(key == nullptr, expected_key == nullptr) << c.name;
    expect_same(wr, expected_wr, "wr", c);
    expect_same(wi, expected_wi, "wi", c);
    expect_same(h, expected_h, "h", c);
  }
}

TYPED_TEST(RealQrSweeps, SchurFormAndTransformationsMatchTheReference) {
  using T = TypeParam;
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
    const char* key = eigen_detail::hqr2_schur(h.data(), c.n, c.n, c.low, c.igh, wr.data(),
                                               wi.data(), z.data(), c.n, norm);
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
}

TEST(RealQrSweeps, StructuredMatricesMatchTheReference) {
  // A cyclic permutation needs the exceptional shifts; a NaN never converges; a matrix of
  // repeated blocks gives exact zeros inside the bulge.
  const int n = 12;
  std::vector<long double> cyclic(n * n, 0.0L), with_nan, blocks(n * n, 0.0L);
  for (int j = 0; j < n; ++j) cyclic[(j + 1) % n + j * n] = 1.0L;
  with_nan = cyclic;
  with_nan[5 + 4 * n] = std::numeric_limits<long double>::quiet_NaN();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= std::min(j + 1, n - 1); ++i)
      blocks[i + j * n] = (i / 2 == j / 2) ? 1.0L + (i + j) % 3 : 0.0L;
  const Case c{"structured", n, 0, n - 1, 0.0, 1.0};
  for (const auto* a : {&cyclic, &with_nan, &blocks}) {
    std::vector<long double> h = *a, expected_h = *a;
    std::vector<long double> z(n * n, 0.0L);
    for (int i = 0; i < n; ++i) z[i + i * n] = 1.0L;
    std::vector<long double> expected_z = z;
    std::vector<long double> wr(n), wi(n), ewr(n), ewi(n);
    long double norm = 0, enorm = 0;
    const char* key =
        eigen_detail::hqr2_schur(h.data(), n, n, 0, n - 1, wr.data(), wi.data(), z.data(), n, norm);
    const char* expected_key = hqr_reference::iterate<true, long double>(
        expected_h.data(), n, n, 0, n - 1, ewr.data(), ewi.data(), expected_z.data(), n, enorm);
    EXPECT_EQ(key == nullptr, expected_key == nullptr);
    expect_same(wr, ewr, "wr", c);
    expect_same(wi, ewi, "wi", c);
    expect_same(h, expected_h, "h", c);
    expect_same(z, expected_z, "z", c);
  }
}

}  // namespace
