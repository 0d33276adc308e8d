#include "values/work_arrays.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "values/complex_helpers.h"

namespace {

TEST(TessaryAllocate, ZeroFilledBlock) {
  char* block = TessaryAllocate(64);
  ASSERT_NE(block, nullptr);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(block[k], 0);
  TessaryFree(block);
}

TEST(RealVector, CountedDoubles) {
  REALVECTOR v{0, reinterpret_cast<double*>(8)};
  EXPECT_EQ(TSRYAllocate(&v), 1);
  EXPECT_EQ(v.data, nullptr);

  v.count = 5;
  ASSERT_EQ(TSRYAllocate(&v), 1);
  ASSERT_NE(v.data, nullptr);
  for (unsigned k = 0; k < 5; ++k) EXPECT_EQ(v.data[k], 0.0);
  TSRYFree(&v);
  EXPECT_EQ(v.count, 0u);
  EXPECT_EQ(v.data, nullptr);
  TSRYFree(&v);  // a second release finds nothing (no double free)
}

TEST(OffsetVector, BoundsOneToThree) {
  double* p = nullptr;
  ASSERT_EQ(NRAllocate(p, 1, 3), 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(p[k], 0.0);
  p[1] = 1;
  p[3] = 3;
  NRFree(p, 1);
  EXPECT_EQ(p, nullptr);
}

TEST(OffsetVector, HighBelowLowFails) {
  int* p = reinterpret_cast<int*>(16);
  EXPECT_EQ(NRAllocate(p, 4, 3), 0);
  EXPECT_EQ(p, nullptr);
}

template <class T>
class OffsetVectorOf : public ::testing::Test {};
using VectorTypes = ::testing::Types<uint8_t, int, uint32_t, float, double, DCOMPLEX>;
TYPED_TEST_SUITE(OffsetVectorOf, VectorTypes);

TYPED_TEST(OffsetVectorOf, EveryElementTypeAndLowBound) {
  for (unsigned lo : {0u, 1u, 7u, 100000u}) {
    TypeParam* p = nullptr;
    ASSERT_EQ(NRAllocate(p, lo, lo + 4), 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p[lo]);
    for (size_t k = 0; k < 5 * sizeof(TypeParam); ++k) EXPECT_EQ(bytes[k], 0);
    p[lo + 4] = TypeParam{};
    NRFree(p, lo);
  }
}

TEST(TwoDimensions, TenByTenIsOneBlock) {
  double** p = nullptr;
  ASSERT_EQ(NRAllocate(p, 1, 10, 1, 10), 1);
  // Row by row in one block: [1][1] first, [10][10] last, 99 elements apart.
  EXPECT_EQ(&p[10][10] - &p[1][1], 99);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      EXPECT_EQ(p[i][j], 0.0);
      EXPECT_EQ(&p[i][j], &p[1][1] + (i - 1) * 10 + (j - 1));
    }
  NRFree(p, 1, 10, 1, 10);
  EXPECT_EQ(p, nullptr);
}

TEST(TwoDimensions, ArbitraryLowerBounds) {
  float** p = nullptr;
  ASSERT_EQ(NRAllocate(p, 5, 6, 3, 5), 1);
  p[5][3] = 1;
  p[6][5] = 2;
  EXPECT_EQ(&p[6][5] - &p[5][3], 5);
  NRFree(p, 5, 6, 3, 5);
}

TEST(TwoDimensions, SegmentedRowsAreSeparateAndIndexedDirectly) {
  int** p = nullptr;
  ASSERT_EQ(SegmentedNRAllocate(p, 2, 4, 1, 3), 1);
  for (int i = 2; i <= 4; ++i)
    for (int j = 0; j <= 3; ++j) EXPECT_EQ(p[i][j], 0);  // chi + 1 elements from index 0
  p[4][3] = 7;
  SegmentedNRFree(p, 2, 4, 1, 3);
  EXPECT_EQ(p, nullptr);
}

TEST(TwoDimensions, ReversedBoundsFail) {
  double** p = nullptr;
  EXPECT_EQ(NRAllocate(p, 3, 2, 1, 1), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(BlockNRAllocate(p, 1, 1, 3, 2), 0);
  EXPECT_EQ(SegmentedNRAllocate(p, 1, 1, 3, 2), 0);
  EXPECT_EQ(p, nullptr);
}

TEST(BlockLimit, ThirtyTwoBitLimitsWithoutWrapping) {
  using work_arrays::fits_block;
  const struct {
    uint64_t r, c, d;
    size_t size;
    bool fits;
  } cases[] = {
      {0x3FFFFFFD, 1, 1, 4, true},   // r*c + 1 = 0x3FFFFFFE
      {0x3FFFFFFE, 1, 1, 4, false},
      {0x1FFFFFFD, 1, 1, 8, true},
      {0x1FFFFFFE, 1, 1, 8, false},
      {0x10000, 0x4000, 1, 8, false},
      // Products that would wrap 32 or 64 bits.
      {0x100000000, 0x100000000, 1, 8, false},
      {0x10000, 0x10000, 0x10000, 4, false},
      {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 4, false},
      {10, 10, 10, 8, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fits_block(c.r, c.c, c.d, c.size), c.fits) << c.r << " " << c.c << " " << c.d;
}

TEST(BlockLimit, WholeRangeBoundsFailWithoutAllocating) {
  // 2^32 x 2^32 elements: past the block limit, and the segmented layout cannot have 2^32
  // row pointers of 2^32 elements either; whatever happens, no wrapped small block.
  double*** t = nullptr;
  EXPECT_EQ(NRAllocate(t, 0u, 0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0u, 0u), 0);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(NRAllocate(t, 0u, 0x10000u, 0u, 0x10000u, 0u, 0x10000u), 0);
}

TEST(ThreeDimensions, BlockLayout) {
  double*** t = nullptr;
  ASSERT_EQ(NRAllocate(t, 1, 2, 0, 2, 3, 6), 1);
  // [i][j][k]: k fastest, then j (4 apart), then i (3 x 4 apart), all in one block.
  EXPECT_EQ(&t[1][2][6] - &t[1][0][3], 2 * 4 + 3);
  EXPECT_EQ(&t[2][0][3] - &t[1][0][3], 12);
  EXPECT_EQ(&t[2][2][6] - &t[1][0][3], 23);
  for (int i = 1; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j)
      for (int k = 3; k <= 6; ++k) EXPECT_EQ(t[i][j][k], 0.0);
  t[2][2][6] = 1;
  NRFree(t, 1, 2, 0, 2, 3, 6);
  EXPECT_EQ(t, nullptr);
}

TEST(ThreeDimensions, ReversedBoundsFail) {
  float*** t = nullptr;
  EXPECT_EQ(NRAllocate(t, 1, 1, 1, 1, 2, 1), 0);
  EXPECT_EQ(t, nullptr);
}

TEST(ScratchArray, ZeroFilledOrNullWhenEmptyOrTooLarge) {
  const work_arrays::Scratch<double> held(5);
  ASSERT_TRUE(held.ok());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(held[i], 0.0);
  held[4] = 2;
  EXPECT_EQ(held.get()[4], 2.0);
  // No items, and a byte count past the address space, give no array (and no wrap).
  EXPECT_FALSE(work_arrays::Scratch<double>(0).ok());
  EXPECT_FALSE(work_arrays::Scratch<double>(UINT64_MAX / 4).ok());
  EXPECT_EQ(work_arrays::Scratch<int>(0).get(), nullptr);
}

}  // namespace
