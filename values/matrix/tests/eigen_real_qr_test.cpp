// The QR iteration with windowed sweeps against the reflector-by-reflector iteration, bit for
// bit in long double and double: eigenvalues, the quasi-triangular form and the accumulated
// transformations. In double-double, the similarity to its last places and the same bits at
// every vector level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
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
using ElementTypes = ::testing::Types<long double, double>;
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

// A cyclic permutation needs the exceptional shifts; a NaN never converges; a matrix of
// repeated blocks gives exact zeros inside the bulge.
constexpr int STRUCTURED_ORDER = 12;
template <class T>
std::vector<std::vector<T>> structured_matrices() {
  const int n = STRUCTURED_ORDER;
  std::vector<T> cyclic(n * n, T(0.0)), with_nan, blocks(n * n, T(0.0));
  for (int j = 0; j < n; ++j) cyclic[(j + 1) % n + j * n] = T(1.0);
  with_nan = cyclic;
  with_nan[5 + 4 * n] = T(std::numeric_limits<double>::quiet_NaN());
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= std::min(j + 1, n - 1); ++i)
      blocks[i + j * n] = (i / 2 == j / 2) ? T(1.0 + (i + j) % 3) : T(0.0);
  return {cyclic, with_nan, blocks};
}

template <class T>
std::vector<T> unit_plane(int n) {
  std::vector<T> z(static_cast<size_t>(n) * n, T(0.0));
  for (int i = 0; i < n; ++i) z[i + static_cast<size_t>(i) * n] = T(1.0);
  return z;
}

TYPED_TEST(RealQrSweeps, StructuredMatricesMatchTheReference) {
  using T = TypeParam;
  const int n = STRUCTURED_ORDER;
  const Case c{"structured", n, 0, n - 1, 0.0, 1.0};
  at_each_simd_level([&] {
    for (const std::vector<T>& a : structured_matrices<T>()) {
      std::vector<T> h = a, expected_h = a;
      std::vector<T> z = unit_plane<T>(n), expected_z = z;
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

// Every element type, the double-double one included.
template <class T>
class RealQrValuesOnly : public ::testing::Test {};
using AllElementTypes = ::testing::Types<long double, double, DD>;
TYPED_TEST_SUITE(RealQrValuesOnly, AllElementTypes);

// Without the transformations the eigenvalues are those of the Schur iteration, bit for bit.
// The subdiagonal elements set near the deflation threshold split the matrix early; some grow
// past it again as the diagonal below them changes, and the blocks join: the rows above the
// block must have taken its transformations.
TYPED_TEST(RealQrValuesOnly, EigenvaluesAreThoseOfTheSchurIteration) {
  using T = TypeParam;
  constexpr double NEAR_THRESHOLD[] = {0.3, 0.6, 0.9, 1.2, 2.0};
  at_each_simd_level([&] {
    for (const Case& c : CASES) {
      for (int split = 0; split <= 5; ++split) {
        std::vector<T> h = hessenberg<T>(c, 17 + c.n + split);
        const int n = c.n;
        auto at = [&](int i, int j) -> T& { return h[i + static_cast<size_t>(j) * n]; };
        for (int i = c.low + 1 + split; split > 0 && i <= c.igh; i += 3 + split) {
          const double s = std::fabs(static_cast<double>(at(i - 1, i - 1))) +
                           std::fabs(static_cast<double>(at(i, i)));
          at(i, i - 1) = static_cast<T>(NEAR_THRESHOLD[i % 5] * 0x1p-52 * s);
        }
        std::vector<T> schur_h = h, z = unit_plane<T>(n);
        std::vector<T> wr(n), wi(n), schur_wr(n), schur_wi(n);
        T norm = 0;
        const char* key = hqr_of(h, n, c.low, c.igh, wr, wi);
        const char* schur_key = schur_of(schur_h, n, c.low, c.igh, schur_wr, schur_wi, z, norm);
        ASSERT_EQ(key == nullptr, schur_key == nullptr) << c.name << ", split " << split;
        if (key != nullptr) continue;
        expect_same(wr, schur_wr, "wr", c);
        expect_same(wi, schur_wi, "wi", c);
      }
    }
  });
}

// Double-double: the windows renormalise each element once a window, the reference once a
// reflector, so the last places differ, and near a deflation (decided in double precision)
// the two may take different paths. What must hold: z' z = I and the eigenvalues' sum to the
// double-double's last places, h0 z = z t and the eigenvalues' sum of squares as well as the
// reference has them.

// max |h0 z - z t| over the largest |h0|, and max |z' z - I|; t's elements below its
// subdiagonal are the bulge's remains, which the iteration no longer reads.
struct SimilarityErrors {
  double residual = 0.0, orthogonality = 0.0;
};
SimilarityErrors similarity_errors(const std::vector<DD>& h0, const std::vector<DD>& t,
                                   const std::vector<DD>& z, int n) {
  const auto at = [n](const std::vector<DD>& m, int i, int j) {
    return m[i + static_cast<size_t>(j) * n];
  };
  double largest = 0.0;
  for (const DD& v : h0) largest = std::max(largest, std::fabs(v.hi));
  SimilarityErrors e;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      DD r = 0.0, o = i == j ? DD(-1.0) : DD(0.0);
      for (int k = 0; k < n; ++k) {
        r = r + at(h0, i, k) * at(z, k, j);
        if (k <= j + 1) r = r - at(z, i, k) * at(t, k, j);
        o = o + at(z, k, i) * at(z, k, j);
      }
      e.residual = std::max(e.residual, std::fabs(r.hi) / largest);
      e.orthogonality = std::max(e.orthogonality, std::fabs(o.hi));
    }
  return e;
}

// A Hessenberg matrix triangular outside low..igh, as balancing leaves it.
std::vector<DD> split_hessenberg(const Case& c, unsigned seed) {
  std::vector<DD> h = hessenberg<DD>(c, seed);
  for (int i = 1; i < c.n; ++i)
    if (i <= c.low || i > c.igh) h[i + static_cast<size_t>(i - 1) * c.n] = 0.0;
  return h;
}

// |sum of eigenvalues - trace| and |sum of their squares - trace of h0^2| over the largest
// |h0| (squared).
std::pair<double, double> invariant_errors(const std::vector<DD>& h0, const std::vector<DD>& wr,
                                           const std::vector<DD>& wi, int n) {
  double largest = 0.0;
  for (const DD& v : h0) largest = std::max(largest, std::fabs(v.hi));
  DD trace = 0.0, squares = 0.0;
  for (int i = 0; i < n; ++i) {
    trace = trace + h0[i + static_cast<size_t>(i) * n] - wr[i];
    squares = squares - (wr[i] * wr[i] - wi[i] * wi[i]);
    for (int k = 0; k < n; ++k)
      squares = squares + h0[i + static_cast<size_t>(k) * n] * h0[k + static_cast<size_t>(i) * n];
  }
  return {std::fabs(trace.hi) / largest, std::fabs(squares.hi) / (largest * largest)};
}

TEST(RealQrSweepsDoubleDouble, SchurFormIsASimilarityToTheLastPlaces) {
  at_each_simd_level([] {
    std::vector<std::pair<Case, std::vector<DD>>> inputs;
    for (const Case& c : CASES) inputs.emplace_back(c, split_hessenberg(c, 11 + c.n));
    for (const std::vector<DD>& a : structured_matrices<DD>())
      inputs.emplace_back(Case{"structured", STRUCTURED_ORDER, 0, STRUCTURED_ORDER - 1, 0, 1}, a);
    for (const auto& [c, h0] : inputs) {
      const int n = c.n;
      std::vector<DD> h = h0, z = unit_plane<DD>(n), wr(n), wi(n);
      std::vector<DD> expected_h = h0, expected_z = z, ewr(n), ewi(n);
      DD norm = 0.0, enorm = 0.0;
      const char* key = schur_of(h, n, c.low, c.igh, wr, wi, z, norm);
      const char* expected_key = hqr_reference::iterate<true, DD>(
          expected_h.data(), n, n, c.low, c.igh, ewr.data(), ewi.data(), expected_z.data(), n,
          enorm);
      ASSERT_EQ(key == nullptr, expected_key == nullptr) << c.name;
      if (key != nullptr) continue;
      // The residual and the sum of squares carry what deflation neglects (the deflated
      // subdiagonal no longer takes the column updates): the reference's own size.
      const double bound = 0x1p-100 * n;
      const SimilarityErrors e = similarity_errors(h0, h, z, n);
      const SimilarityErrors expected_e = similarity_errors(h0, expected_h, expected_z, n);
      const auto [trace, squares] = invariant_errors(h0, wr, wi, n);
      const auto [expected_trace, expected_squares] = invariant_errors(h0, ewr, ewi, n);
      EXPECT_LE(e.orthogonality, bound) << c.name;
      EXPECT_LE(trace, bound) << c.name;
      EXPECT_LE(e.residual, std::max(bound, 4 * expected_e.residual)) << c.name;
      EXPECT_LE(squares, std::max(4 * bound, 4 * expected_squares)) << c.name;
    }
  });
}

TEST(RealQrSweepsDoubleDouble, EigenvaluesOnlyKeepTraceAndSquares) {
  at_each_simd_level([] {
    for (const Case& c : CASES) {
      const std::vector<DD> h0 = split_hessenberg(c, 7 + c.n);
      std::vector<DD> h = h0, wr(c.n), wi(c.n), expected_h = h0, ewr(c.n), ewi(c.n);
      DD enorm = 0.0;
      ASSERT_EQ(hqr_of(h, c.n, c.low, c.igh, wr, wi), nullptr) << c.name;
      const char* expected_key = hqr_reference::iterate<false, DD>(
          expected_h.data(), c.n, c.n, c.low, c.igh, ewr.data(), ewi.data(), nullptr, 0, enorm);
      ASSERT_EQ(expected_key, nullptr) << c.name;
      const auto [trace, squares] = invariant_errors(h0, wr, wi, c.n);
      const auto [expected_trace, expected_squares] = invariant_errors(h0, ewr, ewi, c.n);
      EXPECT_LE(trace, 0x1p-100 * c.n) << c.name;
      EXPECT_LE(squares, std::max(0x1p-98 * c.n, 4 * expected_squares)) << c.name;
    }
  });
}

// The double-double windows at every vector level against the first level, bit for bit.
TEST(RealQrSweepsDoubleDouble, EveryVectorLevelGivesTheSameBits) {
  for (const Case& c : CASES) {
    const std::vector<DD> h0 = hessenberg<DD>(c, 13 + c.n);
    Case full = c;
    full.zero_share = 0.0;
    const std::vector<DD> z0 = hessenberg<DD>(full, 5 + c.n);
    std::vector<DD> first_h, first_z, first_wr, first_wi;
    bool have_first = false;
    at_each_simd_level([&] {
      std::vector<DD> h = h0, z = z0, wr(c.n), wi(c.n);
      DD norm = 0.0;
      ASSERT_EQ(schur_of(h, c.n, c.low, c.igh, wr, wi, z, norm), nullptr) << c.name;
      if (!have_first) {
        first_h = h;
        first_z = z;
        first_wr = wr;
        first_wi = wi;
        have_first = true;
        return;
      }
      expect_same(h, first_h, "h", c);
      expect_same(z, first_z, "z", c);
      expect_same(wr, first_wr, "wr", c);
      expect_same(wi, first_wi, "wi", c);
    });
  }
}

}  // namespace
