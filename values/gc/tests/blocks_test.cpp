// Planes, matrix records and releasing blocks wherever they live.
#include <gtest/gtest.h>

#include <gc/gc_mark.h>

#include <cstdint>
#include <cstdlib>

#include "gc_testing.h"
#include "testsupport/gc_stress.h"

namespace {

bool all_zero(const double* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != 0.0) return false;
  return true;
}

TEST(Blocks, CollectorPlanesAreZeroedHeapBlocksOfTheirOwnKind) {
  const int atomic_kind = GC_get_kind_and_size(GC_MALLOC_ATOMIC(8), nullptr);
  const int normal_kind = GC_get_kind_and_size(GC_MALLOC(8), nullptr);
  for (size_t n : {size_t{0}, size_t{1}, size_t{3}, size_t{511}, size_t{512}, size_t{8192}}) {
    // Dirty the free lists first, so zeroing is not an accident of fresh memory.
    for (int i = 0; i < 50; ++i) {
      double* junk = ts_malloc_plane(n);
      for (size_t j = 0; j < n; ++j) junk[j] = 1.5;
      ts_release_block(junk);
    }
    double* p = ts_malloc_plane(n);
    ASSERT_NE(p, nullptr) << n;
    size_t bytes = 0;
    const int kind = GC_get_kind_and_size(p, &bytes);
    EXPECT_GE(bytes, n * sizeof(double));
    EXPECT_NE(kind, atomic_kind);
    EXPECT_NE(kind, normal_kind);
    EXPECT_TRUE(ts_ptr_in_heap(p));
    EXPECT_FALSE(ts_is_outside_plane(p));
    EXPECT_TRUE(all_zero(p, bytes / sizeof(double))) << n;
  }
}

TEST(Blocks, OutsidePlanesAreZeroedAndTrackedUntilReleased) {
  for (size_t n : {size_t{0}, size_t{8193}, size_t{100000}}) {
    double* p = ts_malloc_outside_plane(n);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all_zero(p, n));
    EXPECT_FALSE(ts_ptr_in_heap(p));
    EXPECT_TRUE(ts_is_outside_plane(p));
    ts_release_block(p);
    EXPECT_FALSE(ts_is_outside_plane(p));
  }
}

// The heap grows by use; an outside plane, which every collection reads through, grows it by
// as much as the plane, so collections do not come oftener for it.
// The collector's heap keeps as much free space as the live outside planes hold (it grows by
// a new plane while it has less), not a plane's size more for every plane ever made.
TEST(Blocks, HeapKeepsFreeSpaceForTheLiveOutsidePlanes) {
  const auto free_space = [] {
    GC_word free_bytes = 0, unmapped = 0;  // long-free blocks may have gone back to the system
    GC_get_heap_usage_safe(nullptr, &free_bytes, &unmapped, nullptr, nullptr);
    return free_bytes + unmapped;
  };
  constexpr size_t COUNT = size_t{4} << 20;  // 32 MiB of doubles
  double* plane = ts_malloc_outside_plane(COUNT);
  ASSERT_NE(plane, nullptr);
  EXPECT_GE(free_space(), COUNT * sizeof(double));
  ts_free_outside_plane(plane);
}

TEST(Blocks, RefusedSizesGiveNull) {
  EXPECT_EQ(ts_malloc_outside_plane(SIZE_MAX / 4), nullptr);
  EXPECT_EQ(ts_malloc_plane(SIZE_MAX / 4), nullptr);
}

TEST(Blocks, MatrixRecordIsAClearedCollectableBlock) {
  sMatrix* m = ts_malloc_tessary_array();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(ts_ptr_in_heap(m));
  EXPECT_GE(GC_size(m), sizeof(sMatrix));
  const auto* bytes = reinterpret_cast<const unsigned char*>(m);
  for (size_t i = 0; i < sizeof(sMatrix); ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(Blocks, HeapTestKnowsOnlyCollectorMemory) {
  int on_stack = 0;
  void* plain = std::malloc(64);
  EXPECT_TRUE(ts_ptr_in_heap(GC_MALLOC(64)));
  EXPECT_TRUE(ts_ptr_in_heap(GC_MALLOC_UNCOLLECTABLE(64)));
  EXPECT_FALSE(ts_ptr_in_heap(plain));
  EXPECT_FALSE(ts_ptr_in_heap(&on_stack));
  EXPECT_FALSE(ts_ptr_in_heap(nullptr));
  ts_release_block(plain);  // ordinary heap
  ts_release_block(nullptr);
}

TEST(Blocks, ReleasedCollectorPlaneIsReused) {
  ts::testing::ScopedGcStress no_stress(0);  // a collection in between may rebuild the free list
  double* p = ts_malloc_plane(6);
  p[0] = 7.0;
  ts_release_block(p);
  // GC_free puts the block back on its kind's free list, which the next request takes from.
  double* q = ts_malloc_plane(6);
  EXPECT_EQ(q, p);
  EXPECT_EQ(q[0], 0.0);
}

}  // namespace
