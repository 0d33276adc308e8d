// The blocked real factorisation against the column-by-column reference: the same key, pivot
// rows, parity, every bit of the plane and the same floating-point flags, on sizes around the
// panel and tile widths, with pivot ties, graded rows, near-singular and singular matrices.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "matrixkernels/real_lu_factor.h"
#include "simd_levels.h"
#include "unblocked_lu_reference.h"

namespace {

enum class Kind {
  Random,        // uniform in [-1, 1]
  SmallInts,     // whole numbers in [-2, 2]: many equal candidates, some zero pivots
  Graded,        // rows scaled by powers of two from 2^-40 to 2^40
  NearSingular,  // one column the sum of two others: a tiny pivot late
  ZeroPivot,     // block upper triangular: an exact zero pivot at n / 2 + 5
  Overflowing,   // as ZeroPivot, with elements near the largest double right of the block
};

struct Case {
  Kind kind;
  int64_t n;
  int64_t extra_stride;
};

std::vector<double> make(const Case& c, uint32_t seed) {
  const int64_t n = c.n;
  const int64_t lda = n + c.extra_stride;
  std::vector<double> a(static_cast<size_t>(lda * n), 7.0);  // padding rows stay 7
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-2, 2), power(-40, 40);
  auto at = [&](int64_t i, int64_t j) -> double& { return a[static_cast<size_t>(i + j * lda)]; };
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) at(i, j) = c.kind == Kind::SmallInts ? small(engine) : u(engine);
  if (c.kind == Kind::Graded)
    for (int64_t i = 0; i < n; ++i) {
      const double s = std::ldexp(1.0, power(engine));
      for (int64_t j = 0; j < n; ++j) at(i, j) *= s;
    }
  if (c.kind == Kind::NearSingular && n >= 3)
    for (int64_t i = 0; i < n; ++i) at(i, n - 2) = at(i, 0) + at(i, 1);
  if ((c.kind == Kind::ZeroPivot || c.kind == Kind::Overflowing) && n >= 8) {
    const int64_t k = std::min(n - 2, n / 2 + 5);
    for (int64_t j = 0; j < k; ++j)
      for (int64_t i = k; i < n; ++i) at(i, j) = 0.0;
    for (int64_t i = k; i < n; ++i) at(i, k) = 0.0;
    if (c.kind == Kind::Overflowing)
      for (int64_t i = 0; i < k; ++i) at(i, n - 1) = (i % 2 ? 1.7e308 : -1.7e308);
  }
  return a;
}

struct Outcome {
  std::string key;
  std::vector<double> plane;
  std::vector<double> pivots;
  double parity = 0;
  int flags = 0;
};

template <class F>
Outcome run(std::vector<double> a, int64_t n, F&& factor) {
  Outcome out;
  out.pivots.assign(static_cast<size_t>(n), -1.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  const char* key = factor(a.data(), out.pivots.data(), out.parity);
  out.flags = std::fetestexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  out.key = key ? key : "(none)";
  out.plane = std::move(a);
  return out;
}

void expect_same(const Outcome& blocked, const Outcome& reference, const std::string& what) {
  EXPECT_EQ(blocked.key, reference.key) << what;
  EXPECT_EQ(blocked.parity, reference.parity) << what;
  EXPECT_EQ(blocked.pivots, reference.pivots) << what;
  EXPECT_EQ(blocked.flags, reference.flags) << what;
  ASSERT_EQ(blocked.plane.size(), reference.plane.size());
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < blocked.plane.size(); ++i)
    if (std::memcmp(&blocked.plane[i], &reference.plane[i], sizeof(double)) != 0)
      if (differing++ == 0) first = i;
  EXPECT_EQ(differing, 0u) << what << ": first differing element " << first;
}

class BlockedLu : public ::testing::TestWithParam<Case> {};

TEST_P(BlockedLu, MatchesTheColumnByColumnEliminationBitForBit) {
  at_each_simd_level([&] {
    const Case c = GetParam();
    const int64_t lda = c.n + c.extra_stride;
    for (uint32_t seed : {1u, 2u, 3u}) {
      for (bool strict : {false, true}) {
        const std::vector<double> a = make(c, seed);
        std::vector<double> scales(static_cast<size_t>(c.n));
        const Outcome blocked = run(a, c.n, [&](double* p, double* pivots, double& parity) {
          return matrixlib_detail::factor_real(p, lda, c.n, scales.data(), pivots, parity, strict);
        });
        const Outcome reference = run(a, c.n, [&](double* p, double* pivots, double& parity) {
          return lu_reference::factor(p, lda, c.n, pivots, parity, strict);
        });
        expect_same(blocked, reference,
                    "n " + std::to_string(c.n) + " seed " + std::to_string(seed) +
                        (strict ? " strict" : ""));
      }
    }
  });
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (int64_t n : {1, 2, 3, 5, 8, 9, 63, 64, 65, 67, 128, 131, 200, 333})
    for (Kind kind : {Kind::Random, Kind::SmallInts, Kind::Graded, Kind::NearSingular})
      out.push_back({kind, n, n % 3});
  for (int64_t n : {9, 40, 70, 100, 137, 200})
    for (Kind kind : {Kind::ZeroPivot, Kind::Overflowing}) out.push_back({kind, n, 1});
  return out;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  static const char* const kinds[] = {"Random",   "SmallInts", "Graded",
                                      "NearSingular", "ZeroPivot", "Overflowing"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockedLu, ::testing::ValuesIn(cases()), case_name);

// The singular cases of the table do reach the paths they are meant for.
TEST(BlockedLuCases, SingularAndOverflowingCasesFailAsIntended) {
  for (Kind kind : {Kind::ZeroPivot, Kind::Overflowing}) {
    const Case c{kind, 100, 1};
    std::vector<double> a = make(c, 1);
    std::vector<double> pivots(100);
    double parity = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_STREQ(lu_reference::factor(a.data(), 101, 100, pivots.data(), parity, false),
                 "singular matrix");
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW) != 0, kind == Kind::Overflowing);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
}

}  // namespace
