// Outside planes and the collector's heap: the live bytes are counted, and planes made and
// released one after the other do not make the heap grow with each.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gc_testing.h"
#include "gcext/ts_gc.h"

namespace {

constexpr size_t MIB_DOUBLES = (size_t{1} << 20) / sizeof(double);

__attribute__((noinline)) void tag_released_text(double* plane, size_t at, gctest::WeakRef& text) {
  sString* s = gctest::make_string("in a released plane");
  text.watch(s);
  plane[at] = gctest::tagged(s);
}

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

// A released plane is kept for the next plane of about its size, which comes cleared; its old
// values are no roots meanwhile.
TEST(OutsideHeap, ReleasedPlaneServesTheNextOfItsSizeCleared) {
  ts_drop_spare_planes();
  constexpr size_t N = 20000;
  gctest::WeakRef text;
  double* first = ts_malloc_outside_plane(N);
  ASSERT_NE(first, nullptr);
  for (size_t i = 0; i < N; ++i) first[i] = 1.5 + static_cast<double>(i);
  tag_released_text(first, N / 2, text);
  const uintptr_t address = reinterpret_cast<uintptr_t>(first);
  ts_free_outside_plane(first);
  first = nullptr;
  EXPECT_EQ(ts_spare_plane_bytes(), N * sizeof(double));
  EXPECT_FALSE(ts_is_outside_plane(reinterpret_cast<double*>(address)));
  gctest::collect();
  gctest::collect();
  EXPECT_FALSE(text.alive());

  struct Case {
    size_t n;
    bool reused;
  };
  // Larger than the spare, or so much smaller that the spare would be mostly waste: fresh.
  for (const Case c : {Case{N + 1, false}, Case{N / 2, false}, Case{N - N / 8, true}}) {
    SCOPED_TRACE(c.n);
    const size_t spares_before = ts_spare_plane_bytes();
    double* plane = ts_malloc_outside_plane(c.n);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plane) == address, c.reused);
    EXPECT_TRUE(ts_is_outside_plane(plane));
    for (size_t i = 0; i < c.n; ++i) ASSERT_EQ(plane[i], 0.0) << i;
    EXPECT_EQ(spares_before - ts_spare_plane_bytes(), c.reused ? N * sizeof(double) : 0u);
    ts_free_outside_plane(plane);
  }
  ts_drop_spare_planes();
  EXPECT_EQ(ts_spare_plane_bytes(), 0u);
}

TEST(OutsideHeap, SparesAreFewAndSmallBesideTheLivePlanes) {
  ts_drop_spare_planes();
  // 12 planes of 2 MiB released: 8 kept at most, 16 MiB with no plane live.
  std::vector<double*> planes;
  for (int k = 0; k < 12; ++k) planes.push_back(ts_malloc_outside_plane(2 * MIB_DOUBLES));
  for (double* p : planes) ts_free_outside_plane(p);
  EXPECT_EQ(ts_spare_plane_bytes(), size_t{16} << 20);

  // A plane larger than the live planes together is not kept.
  ts_drop_spare_planes();
  double* big = ts_malloc_outside_plane(40 * MIB_DOUBLES);
  ASSERT_NE(big, nullptr);
  ts_free_outside_plane(big);
  EXPECT_EQ(ts_spare_plane_bytes(), ts_outside_plane_bytes() >= (size_t{40} << 20) ? size_t{40} << 20 : 0u);
  ts_drop_spare_planes();
}

}  // namespace
