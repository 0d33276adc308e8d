// The bit matrix: bit layout through the row pointers, growing and shrinking.
#include "datatables/bit_matrix.h"

#include <gtest/gtest.h>

namespace {

TEST(BitMatrix, BitsLieLowestFirstInTheirRowBytes) {
  BitMatrix m(10, 3);
  ASSERT_NE(m.row_pointers(), nullptr);
  EXPECT_EQ(m.bytes_per_row(), 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) EXPECT_FALSE(m.test(r, c));
  m.set(1, 0, true);
  m.set(1, 9, true);
  m.set(2, 3, true);
  EXPECT_EQ(m.row_pointers()[1][0], 0x01);
  EXPECT_EQ(m.row_pointers()[1][1], 0x02);
  EXPECT_EQ(m.row_pointers()[2][0], 0x08);
  EXPECT_EQ(m.row_pointers()[0][0], 0);
  // Rows lie one after another in one block.
  EXPECT_EQ(m.row_pointers()[2] - m.row_pointers()[1], 2);
  m.set(1, 0, false);
  EXPECT_FALSE(m.test(1, 0));
  EXPECT_TRUE(m.test(1, 9));
  // Outside the matrix nothing is set or found.
  m.set(3, 0, true);
  m.set(0, 10, true);
  EXPECT_FALSE(m.test(3, 0));
  EXPECT_FALSE(m.test(-1, 0));
}

struct ResizeCase {
  const char* name;
  int32_t columns, rows;
};

class BitMatrixResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(BitMatrixResize, KeepsTheBitsOfCellsInBothSizes) {
  const ResizeCase& rc = GetParam();
  BitMatrix m(2, 2);
  EXPECT_EQ(m.bytes_per_row(), 1);
  m.set(0, 1, true);
  m.set(1, 0, true);
  m.set(1, 1, true);
  ASSERT_TRUE(m.Resize(rc.columns, rc.rows));
  EXPECT_EQ(m.bytes_per_row(), (rc.columns + 7) / 8);
  for (int r = 0; r < rc.rows; ++r)
    for (int c = 0; c < rc.columns; ++c) {
      const bool old = r < 2 && c < 2 && !(r == 0 && c == 0);
      EXPECT_EQ(m.test(r, c), old) << rc.name << " " << r << "," << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitMatrixResize,
                         ::testing::Values(ResizeCase{"to nine columns", 9, 2}, ResizeCase{"more rows", 2, 5},
                                           ResizeCase{"both", 17, 4}, ResizeCase{"one column", 1, 2},
                                           ResizeCase{"one row", 2, 1}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(BitMatrix, NoStorageForNoRowsAndAfterFree) {
  BitMatrix empty(4, 0);
  EXPECT_EQ(empty.row_pointers(), nullptr);
  EXPECT_FALSE(empty.test(0, 0));
  BitMatrix m(4, 4);
  m.Free();
  EXPECT_EQ(m.row_pointers(), nullptr);
  // Resizing after a free gives clear storage again.
  ASSERT_TRUE(m.Resize(3, 3));
  ASSERT_NE(m.row_pointers(), nullptr);
  EXPECT_FALSE(m.test(2, 2));
}

}  // namespace
