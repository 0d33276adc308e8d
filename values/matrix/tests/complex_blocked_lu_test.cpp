// The blocked complex factorisation against the column-by-column references, under both sets
// of rules: the same key, pivot rows, parity, every bit of the planes and the same
// floating-point flags, on sizes around the panel and tile widths, with pivot ties, graded
// rows, near-singular and singular matrices, faults and strides.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "complex_lu_reference.h"
#include "matrixkernels/complex_lu_factor.h"
#include "simd_levels.h"

namespace {

using matrixlib_detail::ComplexLuRules;
using matrixlib_detail::factor_complex;

enum class Kind {
  Random,        // parts uniform in [-1, 1]
  SmallInts,     // whole parts in [-1, 1]: many equal candidates, some zero pivots
  Graded,        // rows scaled by powers of two from 2^-40 to 2^40
  NearSingular,  // one column the sum of two others: a tiny pivot late
  ZeroPivot,     // block upper triangular: an exact zero pivot at n / 2 + 5
  Overflowing,   // as ZeroPivot, with parts near the largest double right of the block
  LastZero,      // the last row a copy of the first: the last pivot is exactly 0
  Infinite,      // one infinite element
};

struct Case {
  Kind kind;
  int64_t n;
  int64_t extra_stride;
};

struct Matrix {
  std::vector<double> re, im;
  int64_t lda;
};

Matrix make(const Case& c, uint32_t seed) {
  const int64_t n = c.n;
  Matrix m{{}, {}, n + c.extra_stride};
  m.re.assign(static_cast<size_t>(m.lda * n), 7.0);  // padding rows stay 7
  m.im.assign(m.re.size(), -7.0);
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-1, 1), power(-40, 40);
  auto at = [&](std::vector<double>& p, int64_t i, int64_t j) -> double& {
    return p[static_cast<size_t>(i + j * m.lda)];
  };
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      const bool ints = c.kind == Kind::SmallInts || c.kind == Kind::LastZero;
      at(m.re, i, j) = ints ? small(engine) : u(engine);
      at(m.im, i, j) = ints ? small(engine) : u(engine);
    }
  auto scale_row = [&](int64_t i, double s) {
    for (int64_t j = 0; j < n; ++j) at(m.re, i, j) *= s, at(m.im, i, j) *= s;
  };
  if (c.kind == Kind::Graded)
    for (int64_t i = 0; i < n; ++i) scale_row(i, std::ldexp(1.0, power(engine)));
  if (c.kind == Kind::NearSingular && n >= 3)
    for (int64_t i = 0; i < n; ++i) {
      at(m.re, i, n - 2) = at(m.re, i, 0) + at(m.re, i, 1);
      at(m.im, i, n - 2) = at(m.im, i, 0) + at(m.im, i, 1);
    }
  if ((c.kind == Kind::ZeroPivot || c.kind == Kind::Overflowing) && n >= 8) {
    const int64_t k = std::min(n - 2, n / 2 + 5);
    for (int64_t j = 0; j <= k; ++j)
      for (int64_t i = k; i < n; ++i)
        if (j < k || i >= k) at(m.re, i, j) = at(m.im, i, j) = 0.0;
    if (c.kind == Kind::Overflowing)
      for (int64_t i = 0; i < k; ++i) at(m.re, i, n - 1) = (i % 2 ? 1.7e308 : -1.7e308);
  }
  if (c.kind == Kind::LastZero && n >= 2) {
    // Row 0 = (1, 0, ..., 0) + i 0 repeated as the last row: the elimination stays exact.
    for (int64_t j = 0; j < n; ++j) {
      at(m.re, 0, j) = at(m.re, n - 1, j) = j == 0 ? 1.0 : 0.0;
      at(m.im, 0, j) = at(m.im, n - 1, j) = 0.0;
    }
  }
  if (c.kind == Kind::Infinite) {  // a real infinity: its modulus does not overflow
    at(m.re, n / 2, n / 3) = INFINITY;
    at(m.im, n / 2, n / 3) = 0.0;
  }
  return m;
}

struct Outcome {
  std::string key;
  Matrix m;
  std::vector<double> pivots;
  double parity = 0;
  int flags = 0;
};

template <class F>
Outcome run(Matrix m, int64_t n, F&& factor) {
  Outcome out;
  out.pivots.assign(static_cast<size_t>(n), -1.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  const char* key = nullptr;
  try {
    key = factor(m, out.pivots.data(), out.parity);
  } catch (const SE_FPE_Exception& e) {
    key = exception_message_key(e.code());
  }
  out.flags = std::fetestexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  out.key = key ? key : "(none)";
  out.m = std::move(m);
  return out;
}

size_t differing(const std::vector<double>& a, const std::vector<double>& b) {
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) ++count;
  return count;
}

void expect_same_planes(const Outcome& blocked, const Outcome& reference, const std::string& what) {
  EXPECT_EQ(blocked.parity, reference.parity) << what;
  EXPECT_EQ(blocked.pivots, reference.pivots) << what;
  EXPECT_EQ(blocked.flags, reference.flags) << what;
  EXPECT_EQ(differing(blocked.m.re, reference.m.re), 0u) << what;
  EXPECT_EQ(differing(blocked.m.im, reference.m.im), 0u) << what;
}

complex_lu_reference::Planes planes(Matrix& m) { return {m.re.data(), m.im.data(), m.lda}; }

class ComplexBlockedLu : public ::testing::TestWithParam<Case> {};

TEST_P(ComplexBlockedLu, DecompositionMatchesBitForBit) {
  at_each_simd_level([&] {
    const Case c = GetParam();
    for (uint32_t seed : {1u, 2u}) {
      const std::string what = "n " + std::to_string(c.n) + " seed " + std::to_string(seed);
      std::vector<double> scales(static_cast<size_t>(c.n));
      const Outcome blocked = run(make(c, seed), c.n, [&](Matrix& m, double* pivots, double& parity) {
        matrixlib_detail::FaultWatch faults;
        ComplexLuRules rules;
        rules.scales_by_row = true;
        rules.pivot_base = 1;
        rules.faults = &faults;
        return factor_complex(m.re.data(), m.im.data(), m.lda, c.n, scales.data(), pivots, parity,
                              rules);
      });
      const Outcome reference = run(make(c, seed), c.n, [&](Matrix& m, double* pivots, double& parity) {
        return complex_lu_reference::decompose(planes(m), c.n, pivots, parity);
      });
      EXPECT_EQ(blocked.key, reference.key) << what;
      // After a fault the planes are left part-way, and are not used.
      if (blocked.key == "(none)" || blocked.key == "singular matrix")
        expect_same_planes(blocked, reference, what);
    }
  });
}

TEST_P(ComplexBlockedLu, DeterminantRulesMatchCroutBitForBit) {
  at_each_simd_level([&] {
    const Case c = GetParam();
    for (uint32_t seed : {1u, 2u}) {
      const std::string what = "n " + std::to_string(c.n) + " seed " + std::to_string(seed);
      std::vector<double> scales(static_cast<size_t>(c.n));
      const Outcome blocked = run(make(c, seed), c.n, [&](Matrix& m, double* pivots, double& parity) {
        ComplexLuRules rules;
        rules.ties_to_last = true;
        return factor_complex(m.re.data(), m.im.data(), m.lda, c.n, scales.data(), pivots, parity,
                              rules);
      });
      const Outcome reference = run(make(c, seed), c.n, [&](Matrix& m, double* pivots, double& parity) {
        return complex_lu_reference::crout(planes(m), c.n, pivots, parity);
      });
      const bool last_pivot = blocked.pivots.back() >= 0;
      if (reference.key == "singularity") {
        // A zero row or a zero pivot before the last step: the determinant is 0.
        EXPECT_EQ(blocked.key, "singular matrix") << what;
        EXPECT_FALSE(last_pivot) << what;
        continue;
      }
      // Crout leaves a zero last pivot to the product; the factorisation names it, with its row.
      const size_t last = static_cast<size_t>((c.n - 1) * (reference.m.lda + 1));
      const bool last_zero = reference.m.re[last] == 0 && reference.m.im[last] == 0;
      EXPECT_EQ(blocked.key, reference.key == "(none)" && last_zero ? "singular matrix" : reference.key)
          << what;
      if (blocked.key == "(none)" || blocked.key == "singular matrix") {
        EXPECT_TRUE(last_pivot) << what;
        expect_same_planes(blocked, reference, what);
      }
    }
  });
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (int64_t n : {1, 2, 3, 4, 5, 8, 9, 31, 32, 33, 63, 65, 100, 131})
    for (Kind kind : {Kind::Random, Kind::SmallInts, Kind::Graded, Kind::NearSingular})
      out.push_back({kind, n, n % 3});
  for (int64_t n : {9, 40, 70, 100})
    for (Kind kind : {Kind::ZeroPivot, Kind::Overflowing, Kind::LastZero, Kind::Infinite})
      out.push_back({kind, n, 1});
  return out;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  static const char* const kinds[] = {"Random",   "SmallInts",   "Graded",   "NearSingular",
                                      "ZeroPivot", "Overflowing", "LastZero", "Infinite"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComplexBlockedLu, ::testing::ValuesIn(cases()), case_name);

// The special cases of the table do reach the paths they are meant for.
TEST(ComplexBlockedLuCases, CasesFailAsIntended) {
  struct Expect {
    Kind kind;
    const char* decompose;
    const char* crout;
  };
  for (const Expect& e : {Expect{Kind::ZeroPivot, "singular matrix", "singularity"},
                          Expect{Kind::Overflowing, "overflow", "singularity"},
                          Expect{Kind::LastZero, "singular matrix", "(none)"},
                          Expect{Kind::Infinite, "overflow", "overflow"}}) {
    const Matrix m = make({e.kind, 40, 1}, 1);
    auto decompose = [](Matrix& a, double* pivots, double& parity) {
      return complex_lu_reference::decompose(planes(a), 40, pivots, parity);
    };
    auto crout = [](Matrix& a, double* pivots, double& parity) {
      return complex_lu_reference::crout(planes(a), 40, pivots, parity);
    };
    EXPECT_EQ(run(m, 40, decompose).key, e.decompose);
    EXPECT_EQ(run(m, 40, crout).key, e.crout);
  }
}

}  // namespace
