// Stress mode: a full collection before every N-th allocation.
#include <gtest/gtest.h>

#include <gc/gc_mark.h>

#include <cstdlib>
#include <string>

#include "gc_testing.h"
#include "gcext/gc_containers.h"
#include "testsupport/gc_stress.h"

using gctest::WeakRef;

namespace {

using StressCount = ts::testing::ScopedGcStress;

TEST(StressMode, FollowsTheEnvironment) {
  const char* text = std::getenv("TESSARY_GC_STRESS");
  EXPECT_EQ(ts_gc_stress(), text ? std::stoul(text) : 0u);
}

TEST(StressMode, TakesThePhaseFromTheEnvironment) {
  const unsigned every = ts_gc_stress();
  if (every <= 1) {
    EXPECT_EQ(ts_gc_stress_phase(), 0u);
    return;
  }
  const char* text = std::getenv("TESSARY_GC_STRESS_PHASE");
  if (text)
    EXPECT_EQ(ts_gc_stress_phase(), std::stoul(text) % every);
  else
    EXPECT_LT(ts_gc_stress_phase(), every);
}

TEST(StressMode, AScopedCountGivesBackTheRunsCountAndPhase) {
  const unsigned every = ts_gc_stress();
  const unsigned phase = ts_gc_stress_phase();
  {
    StressCount inner(7);
    EXPECT_EQ(ts_gc_stress(), 7u);
    EXPECT_EQ(ts_gc_stress_phase(), 6u);
  }
  EXPECT_EQ(ts_gc_stress(), every);
  EXPECT_EQ(ts_gc_stress_phase(), phase);
}

TEST(StressMode, CollectsBeforeEveryNthAllocation) {
  struct Case {
    unsigned every;
    int allocations;
    GC_word collections;
  };
  for (const Case c : {Case{1, 5, 5}, Case{3, 7, 2}, Case{3, 9, 3}, Case{0, 20, 0}}) {
    StressCount stress(c.every);
    const GC_word before = GC_get_gc_no();
    for (int i = 0; i < c.allocations; ++i) ts_malloc_plane(4);
    EXPECT_EQ(GC_get_gc_no() - before, c.collections) << "every " << c.every;
  }
}

// The fault stress mode is there to show: a value kept only in ordinary heap memory is
// reclaimed by the next collection, one kept in a scanned container is not.
struct Kept {
  sAnyval** unscanned;
  ts::gc_vector<sAnyval*> scanned;
};

__attribute__((noinline)) void keep_two(Kept& kept, WeakRef& lost, WeakRef& held) {
  sMatrix* a = gctest::make_matrix(1, 1, ts_malloc_plane(1), nullptr);
  sMatrix* b = gctest::make_matrix(1, 1, ts_malloc_plane(1), nullptr);
  lost.watch(a);
  held.watch(b);
  *kept.unscanned = reinterpret_cast<sAnyval*>(a);
  kept.scanned.push_back(reinterpret_cast<sAnyval*>(b));
}

__attribute__((noinline)) void allocate_a_few() {
  for (int i = 0; i < 4; ++i) ts_malloc_plane(2);
}

TEST(StressMode, ReclaimsAValueKeptOnlyWhereTheCollectorDoesNotLook) {
  Kept kept{static_cast<sAnyval**>(std::malloc(sizeof(sAnyval*))), {}};
  WeakRef lost, held;
  {
    StressCount stress(0);
    keep_two(kept, lost, held);
  }
  // The scan is conservative: a stale copy left in a register or on the stack can keep the value
  // through one collection, so a few more are allowed, each after clearing the stack.
  for (int round = 0; round < 4 && (round == 0 || lost.alive()); ++round) {
    StressCount stress(1);
    GC_clear_stack(nullptr);
    allocate_a_few();
  }
  EXPECT_FALSE(lost.alive());
  EXPECT_TRUE(held.alive());
  std::free(kept.unscanned);
}

}  // namespace
