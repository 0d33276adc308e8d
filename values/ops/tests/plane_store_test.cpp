#include "valueops/plane_store.h"

#include <gtest/gtest.h>

#include "testsupport/test_allocator.h"

namespace {

using ts::testing::TestAllocator;

TEST(PlaneStore, WritesAtColumnTimesStridePlusRow) {
  double plane[12] = {};
  plane_store(plane, 2, 1, 4, 7.5);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(plane[k], k == 9 ? 7.5 : 0.0) << k;
}

TEST(PlaneStore, AbsentPlaneIsLeftAlone) {
  plane_store(nullptr, 3, 3, 4, 1.0);  // nothing to write to, and no crash
}

TEST(PlaneStoreLazy, StoringZeroIntoAnAbsentPlaneCreatesNothing) {
  TestAllocator alloc;
  double* plane = nullptr;
  plane_store_lazy(&alloc, plane, 1, 1, 3, 72, 0.0);
  EXPECT_EQ(plane, nullptr);
  EXPECT_EQ(alloc.dbl_vec_calls, 0);
}

TEST(PlaneStoreLazy, NonZeroMakesAZeroedPlaneFromTheAllocator) {
  TestAllocator alloc;
  double* plane = nullptr;
  // 3 x 3 with stride 3 in 76 bytes: 9 whole doubles.
  plane_store_lazy(&alloc, plane, 1, 2, 3, 76, -4.0);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(alloc.dbl_vec_calls, 1);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(plane[k], k == 5 ? -4.0 : 0.0) << k;

  // An existing plane is written to, zeros included, without a new one.
  plane_store_lazy(&alloc, plane, 1, 2, 3, 76, 0.0);
  plane_store_lazy(&alloc, plane, 0, 0, 3, 76, 2.0);
  EXPECT_EQ(alloc.dbl_vec_calls, 1);
  EXPECT_EQ(plane[5], 0.0);
  EXPECT_EQ(plane[0], 2.0);
}

}  // namespace
