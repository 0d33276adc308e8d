// Outside planes and the collector's heap: the live bytes are counted, and planes made and
// released one after the other do not make the heap grow with each.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include "gc_testing.h"
#include "gcext/ts_gc.h"

namespace {

constexpr size_t MIB_DOUBLES = (size_t{1} << 20) / sizeof(double);

size_t heap_address_space() { return GC_get_heap_size() + GC_get_unmapped_bytes(); }

TEST(OutsideHeap, LiveBytesCountMadeAndReleasedPlanes) {
  const size_t before = ts_outside_plane_bytes();
  double* a = ts_malloc_outside_plane(MIB_DOUBLES);
  double* b = ts_malloc_outside_plane(3 * MIB_DOUBLES);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(ts_outside_plane_bytes(), before + (size_t{4} << 20));
  ts_free_outside_plane(a);
  EXPECT_EQ(ts_outside_plane_bytes(), before + (size_t{3} << 20));
  ts_free_outside_plane(b);
  EXPECT_EQ(ts_outside_plane_bytes(), before);
  // Blocks that are no outside planes change nothing.
  ts_free_outside_plane(nullptr);
  EXPECT_EQ(ts_outside_plane_bytes(), before);
}

TEST(OutsideHeap, ShortLivedPlanesDoNotGrowTheHeapEachTime) {
  gctest::collect();
  const size_t start = heap_address_space();
  // 200 MiB made in all, never more than 2 MiB live.
  for (int round = 0; round < 100; ++round) {
    double* plane = ts_malloc_outside_plane(2 * MIB_DOUBLES);
    ASSERT_NE(plane, nullptr);
    plane[0] = round;
    ts_free_outside_plane(plane);
  }
  EXPECT_LE(heap_address_space(), start + (size_t{16} << 20));
}

TEST(OutsideHeap, HeapCoversTheLivePlanes) {
  gctest::collect();
  constexpr int PLANES = 6;
  double* planes[PLANES] = {};
  for (double*& p : planes) {
    p = ts_malloc_outside_plane(4 * MIB_DOUBLES);
    ASSERT_NE(p, nullptr);
  }
  // The last plane made sees the others live: the heap is at least as large as they are.
  EXPECT_GE(heap_address_space(), size_t{20} << 20);
  for (double* p : planes) ts_free_outside_plane(p);
}

}  // namespace
