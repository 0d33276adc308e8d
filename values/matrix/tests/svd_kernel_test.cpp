// The singular value decomposition against its unblocked form: the same key, every bit of
// the values, of U (or the scratch left in A) and of V, and the same floating-point flags,
// for every vector width the processor has, on shapes around the block widths, with ties,
// graded rows, zero rows and columns and rank deficiency.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "golub_reinsch_reference.h"
#include "matrixkernels/svd.h"
#include "svd_kernels.h"

namespace {

using matrixlib_detail::golub_reinsch_svd;
using matrixlib_detail::SimdLevel;
using matrixlib_detail::SvdProblem;

enum class Kind {
  Random,     // uniform in [-1, 1]
  SmallInts,  // whole numbers in [-2, 2]: ties and exact zeros
  Graded,     // rows scaled by powers of two from 2^-30 to 2^30
  Deficient,  // every third column a copy of the first; a zero row and a zero column
  Zero,
};

struct Case {
  Kind kind;
  int m;
  int n;
  int extra_stride;
};

std::vector<double> make(const Case& c, uint32_t seed) {
  const int64_t lda = c.m + c.extra_stride;
  std::vector<double> a(static_cast<size_t>(lda * c.n), 7.0);  // padding rows stay 7
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-2, 2), power(-30, 30);
  auto at = [&](int64_t i, int64_t j) -> double& { return a[static_cast<size_t>(i + j * lda)]; };
  for (int j = 0; j < c.n; ++j)
    for (int i = 0; i < c.m; ++i) {
      switch (c.kind) {
        case Kind::SmallInts:
          at(i, j) = small(engine);
          break;
        case Kind::Zero:
          at(i, j) = 0.0;
          break;
        default:
          at(i, j) = u(engine);
      }
    }
  if (c.kind == Kind::Graded)
    for (int i = 0; i < c.m; ++i) {
      const double s = std::ldexp(1.0, power(engine));
      for (int j = 0; j < c.n; ++j) at(i, j) *= s;
    }
  if (c.kind == Kind::Deficient) {
    for (int j = 3; j < c.n; j += 3)
      for (int i = 0; i < c.m; ++i) at(i, j) = at(i, 0);
    for (int j = 0; j < c.n; ++j) at(c.m / 2, j) = 0.0;
    for (int i = 0; i < c.m; ++i) at(i, c.n / 2) = 0.0;
  }
  return a;
}

struct Outcome {
  const char* key;
  std::vector<double> a, v, w;
  int flags;
};

template <class Run>
Outcome run(const Case& c, uint32_t seed, bool vectors, Run svd) {
  Outcome o;
  o.a = make(c, seed);
  o.v.assign(static_cast<size_t>(c.n) * (c.n + 1), 5.0);
  o.w.assign(static_cast<size_t>(c.n), 3.0);
  SvdProblem p;
  p.a = o.a.data();
  p.lda = c.m + c.extra_stride;
  p.m = c.m;
  p.n = c.n;
  p.want_u = vectors;
  p.v = vectors ? o.v.data() : nullptr;
  p.ldv = c.n + 1;
  p.w = o.w.data();
  std::feclearexcept(FE_ALL_EXCEPT);
  o.key = svd(p);
  o.flags = std::fetestexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  return o;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

std::string name_of(const Case& c) {
  static const char* const names[] = {"Random", "SmallInts", "Graded", "Deficient", "Zero"};
  return std::string(names[static_cast<int>(c.kind)]) + "_" + std::to_string(c.m) + "x" +
         std::to_string(c.n) + (c.extra_stride ? "_s" + std::to_string(c.extra_stride) : "");
}

class SvdKernel : public ::testing::TestWithParam<Case> {};

TEST_P(SvdKernel, BitIdenticalToUnblocked) {
  const Case c = GetParam();
  for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
    if (level > matrixlib_detail::cpu_simd_level()) continue;
    const matrixlib_detail::ScopedSimdLimit limit(level);
    for (bool vectors : {true, false}) {
      const uint32_t seed = vectors ? 1u : 2u;
      const Outcome want = run(c, seed, vectors, svd_reference::svd);
      const Outcome got = run(c, seed, vectors, golub_reinsch_svd);
      SCOPED_TRACE(std::string(vectors ? "vectors" : "values") + ", level " +
                   std::to_string(static_cast<int>(level)));
      EXPECT_STREQ(got.key, want.key);
      EXPECT_TRUE(same_bits(got.w, want.w));
      EXPECT_TRUE(same_bits(got.a, want.a));
      EXPECT_TRUE(same_bits(got.v, want.v));
      EXPECT_EQ(got.flags, want.flags);
    }
  }
}

std::vector<Case> cases() {
  std::vector<Case> all;
  const int shapes[][2] = {{1, 1},   {2, 1},   {3, 3},   {7, 5},  {9, 9},    {13, 12},
                           {17, 16}, {33, 20}, {40, 40}, {70, 3}, {101, 37}, {66, 66}};
  for (const auto& s : shapes)
    for (Kind k : {Kind::Random, Kind::SmallInts, Kind::Graded, Kind::Deficient})
      all.push_back({k, s[0], s[1], 0});
  all.push_back({Kind::Random, 29, 27, 3});
  all.push_back({Kind::SmallInts, 24, 24, 1});
  all.push_back({Kind::Zero, 6, 4, 0});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SvdKernel, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return name_of(info.param); });

// Stops when the hook has been asked `left` times.
bool count_down(void* left) { return --*static_cast<int*>(left) < 0; }

TEST(SvdKernelLimits, StopSweepLimitAndArguments) {
  const Case c{Kind::Random, 12, 10, 0};
  // The hook is asked once per step of every stage: stopping at any point says so.
  for (int left : {0, 5, 15, 25, 35}) {
    std::vector<double> a = make(c, 3), v(100), w(10);
    SvdProblem p{a.data(), 12, 12, 10, true, v.data(), 10, w.data()};
    p.stop = count_down;
    p.stop_argument = &left;
    EXPECT_STREQ(golub_reinsch_svd(p), "interrupted") << left;
  }
  // No sweep allowed: a full matrix needs at least one.
  std::vector<double> a = make(c, 3), w(10);
  SvdProblem p{a.data(), 12, 12, 10, false, nullptr, 0, w.data()};
  p.max_sweeps = 0;
  EXPECT_STREQ(golub_reinsch_svd(p), "too many iterations");
  // Fewer rows than columns, a short stride, no values: refused.
  SvdProblem wide{a.data(), 12, 9, 10, false, nullptr, 0, w.data()};
  EXPECT_STREQ(golub_reinsch_svd(wide), "Unknown error");
  SvdProblem narrow{a.data(), 11, 12, 10, false, nullptr, 0, w.data()};
  EXPECT_STREQ(golub_reinsch_svd(narrow), "Unknown error");
}

}  // namespace
