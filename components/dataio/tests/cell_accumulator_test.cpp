// Accumulating matrices into blocks: order, dropped elements, complex blocks, odd sizes.
#include "dataio/cell_accumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dataio::CellAccumulator;
using dataio::CellMatrix;

CellMatrix row_of(std::vector<double> values, bool complex = false) {
  CellMatrix m(1, static_cast<int32_t>(values.size()), complex);
  for (size_t i = 0; i < values.size(); ++i) m.at(0, static_cast<int32_t>(i)).re = values[i];
  return m;
}

std::vector<double> by_rows(const CellMatrix& m) {
  std::vector<double> out;
  for (int r = 0; r < m.rows(); ++r)
    for (int c = 0; c < m.columns(); ++c) out.push_back(m.at(r, c).re);
  return out;
}

TEST(CellAccumulator, FillsTwoByThreeRowFirstOrColumnFirst) {
  struct Case {
    bool row_first;
    std::vector<double> expected;
  } cases[] = {{true, {1, 2, 3, 4, 5, 6}}, {false, {1, 3, 5, 2, 4, 6}}};
  for (const auto& c : cases) {
    CellAccumulator acc;
    acc.row_first = c.row_first;
    acc.rows = 2;
    acc.columns = 3;
    EXPECT_FALSE(acc.add(row_of({1, 2})));
    EXPECT_FALSE(acc.add(row_of({3, 4})));
    EXPECT_EQ(acc.filled(), 4);
    const auto block = acc.add(row_of({5, 6}));
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(by_rows(*block), c.expected) << c.row_first;
    EXPECT_FALSE(acc.filling());
  }
}

TEST(CellAccumulator, ALargeInputFillsTheBlockAndDropsTheRest) {
  CellAccumulator acc;
  CellMatrix m(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.at(r, c).re = 10 * r + c;
  const auto block = acc.add(m);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(by_rows(*block), (std::vector<double>{0, 1, 2, 10}));
  // The next matrix starts a new block.
  EXPECT_FALSE(acc.add(row_of({7})));
  EXPECT_EQ(acc.filled(), 1);
}

TEST(CellAccumulator, AComplexInputTurnsAPartBlockComplexAndKeepsItsElements) {
  CellAccumulator acc;
  EXPECT_FALSE(acc.add(row_of({1, 2})));
  CellMatrix z = row_of({3, 4}, true);
  z.at(0, 1).im = -1;
  const auto block = acc.add(z);
  ASSERT_TRUE(block.has_value());
  EXPECT_TRUE(block->is_complex());
  EXPECT_EQ(by_rows(*block), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(block->at(1, 1).im, -1);
  EXPECT_EQ(block->at(0, 0).im, 0);
}

TEST(CellAccumulator, EmptyBlockSizesAndSizeChangesStayInsideTheBlock) {
  CellAccumulator acc;
  acc.rows = 0;
  EXPECT_FALSE(acc.add(row_of({1, 2, 3})));
  EXPECT_FALSE(acc.filling());
  acc.rows = 2;
  EXPECT_FALSE(acc.add(row_of({1, 2, 3})));
  // Shrinking the size keeps the begun block's size.
  acc.rows = 1;
  acc.columns = 1;
  const auto block = acc.add(row_of({4, 5}));
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(block->rows(), 2);
  EXPECT_EQ(by_rows(*block), (std::vector<double>{1, 2, 3, 4}));
}

}  // namespace
