// Number planes: the array-size limit, where planes live, and matrix records over them.
#include <gc/gc.h>

#include "collector_fixture.h"
#include "gcext/ts_gc.h"
#include "platform/registry.h"
#include "testsupport/gc_stress.h"

using gctest::collect;

namespace {

struct LimitCase {
  int32_t n;
  bool accepted;
};

void expect_limits(ItsAllocator* a, std::initializer_list<LimitCase> cases) {
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.n);
    double* p = nullptr;
    const std::string thrown = thrown_key([&] { a->mkDblVec(&p, c.n); });
    if (c.accepted) {
      EXPECT_EQ(thrown, "");
      EXPECT_NE(p, nullptr);
      a->gcFree(reinterpret_cast<unsigned char*>(p));
    } else {
      EXPECT_EQ(thrown, "size too large");
    }
  }
}

TEST_F(CollectorTest, DefaultLimitIsSixteenMebiElements) {
  expect_limits(alloc(), {{0, true}, {-1, false}, {16777216, true}, {16777217, false}});
  EXPECT_EQ(collector::AllocatorState::instance().array_limit(), 16777216);
}

void write_limit(const void* data, DWORD type, DWORD bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "MaxArraySize", 0, type, static_cast<const BYTE*>(data), bytes),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(CollectorTest, RegistryLimitIsReadOnceOnTheFirstPlane) {
  const int32_t one = 1;
  write_limit(&one, REG_DWORD, sizeof one);
  expect_limits(alloc(), {{1048576, true}, {1048577, false}});
  // Changing the value takes effect in the next process only.
  const int32_t two = 2;
  write_limit(&two, REG_DWORD, sizeof two);
  expect_limits(alloc(), {{1048577, false}});
}

TEST_F(CollectorTest, RegistryValueOfAnotherWidthGivesTheDefault) {
  const int64_t wide = 1;
  write_limit(&wide, REG_BINARY, sizeof wide);
  EXPECT_EQ(collector::AllocatorState::instance().array_limit(), 16777216);
}

TEST_F(CollectorTest, OutOfRangeRegistryLimitGivesTheDefaultWithAReport) {
  for (const uint32_t stored : {0u, 0xffffffffu, 0x80000000u}) {
    SCOPED_TRACE(stored);
    collector::AllocatorState::instance().reset();
    write_limit(&stored, REG_DWORD, sizeof stored);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(collector::AllocatorState::instance().array_limit(), 16777216);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("MaxArraySize"), std::string::npos);
    expect_limits(alloc(), {{1, true}, {16777216, true}});
  }
}

bool all_zero(const double* p, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (p[i] != 0.0) return false;
  return true;
}

struct PlaneCase {
  int32_t n;
  bool collector_block;
};

TEST_F(CollectorTest, PlanesUpTo64KiBAreCollectorBlocks) {
  for (const PlaneCase& c : {PlaneCase{1, true}, PlaneCase{8192, true}, PlaneCase{8193, false}}) {
    SCOPED_TRACE(c.n);
    double* p = plane(c.n);
    EXPECT_EQ(ts_ptr_in_heap(p) != 0, c.collector_block);
    EXPECT_EQ(ts_is_outside_plane(p) != 0, !c.collector_block);
    EXPECT_TRUE(all_zero(p, c.n));
    sMatrix* m = nullptr;
    ASSERT_EQ(alloc()->mkMatrix(&m, p, nullptr, c.n, 1, c.n * 8), S_OK);
    EXPECT_EQ((m->_flags & MATRIX_FINALIZED) != 0, !c.collector_block);
  }
}

struct MatrixCase {
  int32_t rows, cols, alloc_size;
  int32_t stored_cols, stride;
};

TEST_F(CollectorTest, MkMatrixFillsTheRecord) {
  for (const MatrixCase& c : {MatrixCase{3, 0, 24, 1, 3}, MatrixCase{2, 2, 48, 2, 3},
                              MatrixCase{4, 3, 96, 3, 4}, MatrixCase{0, 0, 0, 1, 0}}) {
    SCOPED_TRACE(c.alloc_size);
    double* re = plane(c.alloc_size / 8);
    double* im = plane(c.alloc_size / 8);
    sMatrix* m = nullptr;
    ASSERT_EQ(alloc()->mkMatrix(&m, re, im, c.rows, c.cols, c.alloc_size), S_OK);
    EXPECT_EQ(m->type, Mat);
    EXPECT_EQ(m->data.dims[0], c.rows);
    EXPECT_EQ(m->data.dims[1], c.stored_cols);
    EXPECT_EQ(m->_anr, c.stride);
    EXPECT_EQ(m->data.allocSize, static_cast<uint32_t>(c.alloc_size));
    EXPECT_EQ(m->data.inx, 0u);
    EXPECT_EQ(m->data.rvp, re);
    EXPECT_EQ(m->data.ivp, im);
    EXPECT_EQ(m->_copy_on_write_info, 0);
    EXPECT_EQ(m->_flags, 0);
  }
}

// A matrix over a fresh outside plane; gives the plane's address only as a number.
__attribute__((noinline)) uintptr_t dropped_outside_matrix(ItsAllocator* a) {
  double* p = nullptr;
  a->mkDblVec(&p, 9000);
  sMatrix* m = nullptr;
  a->mkMatrix(&m, p, nullptr, 9000, 1, 9000 * 8);
  return reinterpret_cast<uintptr_t>(p);
}

TEST_F(CollectorTest, FinaliserReleasesOutsidePlanesOfAnUnreachableMatrix) {
  const uintptr_t p = dropped_outside_matrix(alloc());
  ASSERT_TRUE(ts_is_outside_plane(reinterpret_cast<double*>(p)));
  collect();
  collect();
  EXPECT_FALSE(ts_is_outside_plane(reinterpret_cast<double*>(p)));
}

TEST_F(CollectorTest, OutsideDataCountForcesACollectionPast4MiB) {
  ts::testing::ScopedGcStress no_stress(0);  // counts collections
  auto& state = collector::AllocatorState::instance();
  // Matrices over outside planes, counted by allocSize (doubled with two planes).
  auto register_matrix = [&](int32_t alloc_size, bool two_planes) {
    sMatrix* m = nullptr;
    EXPECT_EQ(alloc()->mkMatrix(&m, plane(8193), two_planes ? plane(8193) : nullptr, 8193, 1,
                                alloc_size),
              S_OK);
    return m;
  };
  GC_gcollect();
  auto collections = GC_get_gc_no();
  register_matrix(65544, true);
  EXPECT_EQ(state.outside_bytes(), 131088);
  register_matrix(0x400000 - 131088, false);
  EXPECT_EQ(state.outside_bytes(), 0x400000);  // exactly 4 MiB: no collection
  EXPECT_EQ(GC_get_gc_no(), collections);

  register_matrix(8, false);  // a small allocSize still counts for a plane outside the heap
  EXPECT_EQ(state.outside_bytes(), 0);
  EXPECT_EQ(GC_get_gc_no(), collections + 1);

  // Records over collector planes of at most 64 KiB count nothing.
  sMatrix* m = nullptr;
  ASSERT_EQ(alloc()->mkMatrix(&m, plane(8192), plane(8192), 8192, 1, 65536), S_OK);
  EXPECT_EQ(state.outside_bytes(), 0);
  EXPECT_EQ(m->_flags & MATRIX_FINALIZED, 0);
}

// With more than 4 MiB of outside data live after the collection that the count started, the
// next collection waits until as much new outside data again have been made.
TEST_F(CollectorTest, OutsideDataTriggerGrowsWithTheLiveOutsideData) {
  ts::testing::ScopedGcStress no_stress(0);  // counts collections
  auto& state = collector::AllocatorState::instance();
  constexpr int32_t MIB = 1 << 20;
  auto outside_matrix = [&](int32_t bytes) {
    sMatrix* m = nullptr;
    EXPECT_EQ(alloc()->mkMatrix(&m, plane(bytes / 8), nullptr, bytes / 8, 1, bytes), S_OK);
    return m;
  };
  sMatrix* volatile held[2] = {outside_matrix(4 * MIB), nullptr};
  auto collections = GC_get_gc_no();
  held[1] = outside_matrix(4 * MIB);  // past 4 MiB: collected, 8 MiB stay live
  EXPECT_EQ(GC_get_gc_no(), collections + 1);
  EXPECT_GE(ts_outside_plane_bytes(), size_t{8} * MIB);

  collections = GC_get_gc_no();
  for (int k = 0; k < 8; ++k) outside_matrix(MIB);  // 8 MiB of garbage: no collection yet
  EXPECT_EQ(GC_get_gc_no(), collections);
  EXPECT_EQ(state.outside_bytes(), 8 * MIB);
  outside_matrix(2 * MIB);  // 10 MiB made since: collected
  EXPECT_EQ(GC_get_gc_no(), collections + 1);
  EXPECT_EQ(state.outside_bytes(), 0);
  for (sMatrix* volatile& m : held) m = nullptr;
}

// A large complex matrix: the real plane keeps the values embedded in it; the imaginary plane,
// numbers only, keeps its numbers but is not read by collections (a tag there keeps nothing).
constexpr int32_t BIG_ROWS = 9000;

__attribute__((noinline)) void tag_text(double* plane, int32_t at, gctest::WeakRef& text) {
  sString* s = gctest::make_string("element " + std::to_string(at));
  text.watch(s);
  plane[at] = gctest::tagged(s);
}

__attribute__((noinline)) sMatrix* big_complex(ItsAllocator* a, bool resized_in_place) {
  sMatrix* m = nullptr;
  const int32_t rows = resized_in_place ? BIG_ROWS - 100 : BIG_ROWS;
  double* re = nullptr;
  double* im = nullptr;
  a->mkDblVec(&re, rows);
  a->mkDblVec(&im, rows);
  a->mkMatrix(&m, re, im, rows, 1, rows * 8);
  if (resized_in_place) {
    EXPECT_EQ(a->gcResizeMatrix(nullptr, m, BIG_ROWS - 1, 0, 1, 1), S_OK);
  }
  for (int32_t k = 0; k < BIG_ROWS; ++k) {
    m->data.rvp[k] = k + 0.5;
    m->data.ivp[k] = -k - 0.25;
  }
  return m;
}

TEST_F(CollectorTest, ImaginaryOutsidePlanesAreNumbersOnly) {
  for (bool resized : {false, true}) {
    SCOPED_TRACE(resized ? "resized in place" : "made");
    sMatrix* m = big_complex(alloc(), resized);
    ASSERT_TRUE(ts_is_outside_plane(m->data.rvp) && ts_is_outside_plane(m->data.ivp));
    gctest::WeakRef real_first, real_last, imaginary;
    tag_text(m->data.rvp, 0, real_first);
    tag_text(m->data.rvp, BIG_ROWS - 1, real_last);
    tag_text(m->data.ivp, 7, imaginary);
    collect();
    gctest::churn();
    collect();
    EXPECT_TRUE(real_first.alive());
    EXPECT_TRUE(real_last.alive());
    EXPECT_FALSE(imaginary.alive());
    EXPECT_STREQ(reinterpret_cast<const sString*>(embedded_value(m->data.rvp[BIG_ROWS - 1]))
                     ->data.val,
                 "element 8999");
    for (int32_t k = 1; k + 1 < BIG_ROWS; ++k) {
      ASSERT_EQ(m->data.rvp[k], k + 0.5) << k;
      if (k != 7) {
        ASSERT_EQ(m->data.ivp[k], -k - 0.25) << k;
      }
    }
  }
}

}  // namespace
