#include "sheetcore/growable_arrays.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowableArrays, InsertSortedPlacesBeforeEquals) {
  tArray<int> a;
  EXPECT_FALSE(a.modified());
  const int values[] = {5, 3, 5, 1};
  const int32_t at[] = {0, 0, 1, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(a.insert_sorted(values[k]), at[k]) << k;
  ASSERT_EQ(a.count(), 4);
  EXPECT_EQ(*a[0], 1);
  EXPECT_EQ(*a[1], 3);
  EXPECT_EQ(*a[2], 5);
  EXPECT_EQ(*a[3], 5);
  EXPECT_TRUE(a.modified());
}

TEST(GrowableArrays, GrowthByEight) {
  tArray<int> a;
  for (int k = 0; k < 8; ++k) a.insert_sorted(100 - k);
  EXPECT_EQ(a.capacity(), 8);
  EXPECT_EQ(a.insert_sorted(50), 0);  // the ninth, placed in the middle of a copy
  EXPECT_EQ(a.capacity(), 16);
  for (int k = 1; k < a.count(); ++k) EXPECT_LE(*a[k - 1], *a[k]);
  EXPECT_EQ(*a[8], 100);

  const struct {
    int32_t size, capacity;
  } cases[] = {{0, 8}, {7, 8}, {8, 16}, {13, 16}, {16, 24}};
  for (const auto& c : cases) {
    tsArray<int> s(c.size);
    EXPECT_EQ(s.capacity(), c.capacity) << c.size;
    EXPECT_EQ(s.count(), c.size);
    for (int32_t i = 0; i < c.size; ++i) EXPECT_EQ(s[i], 0);
  }
}

TEST(GrowableArrays, EqualityIgnoresCapacity) {
  tArray<int> small, large;
  for (int k = 0; k < 12; ++k) large.insert_sorted(k);
  large = tArray<int>();  // the capacity of a fresh array, no elements
  EXPECT_TRUE(small == large);
  small.insert_sorted(4);
  EXPECT_TRUE(small != large);

  tArray<int> grown;
  for (int k = 0; k < 9; ++k) grown.insert_sorted(k);
  tArray<int> copy = grown;
  EXPECT_EQ(copy.capacity(), 16);
  tArray<int> other;
  for (int k = 0; k < 9; ++k) other.insert_sorted(k);
  EXPECT_TRUE(copy == other);
  tArray<int> same_elements_other_capacity;
  same_elements_other_capacity.insert_sorted(1);
  tArray<int> big;
  for (int k = 0; k < 9; ++k) big.insert_sorted(k);
  big = same_elements_other_capacity;
  EXPECT_EQ(big.capacity(), 8);
  EXPECT_TRUE(big == same_elements_other_capacity);
}

TEST(GrowableArrays, TsArrayCopiesAndClears) {
  tsArray<int> a(3);
  a[2] = 7;
  tsArray<int> b(a);
  EXPECT_EQ(b[2], 7);
  tsArray<int> c(20);
  c = a;
  EXPECT_EQ(c.capacity(), 8);
  EXPECT_EQ(c.count(), 3);
  EXPECT_EQ(c[2], 7);
  c.resize(9);
  EXPECT_EQ(c.capacity(), 16);
  EXPECT_EQ(c[2], 7);
  EXPECT_EQ(c[8], 0);
  c.clear();
  EXPECT_EQ(c.count(), 0);
  EXPECT_EQ(c.capacity(), 0);
}

}  // namespace
