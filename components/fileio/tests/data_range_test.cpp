// The data-range notation: parsing typed ranges, writing ranges and reading them back.
#include "fileio/data_range.h"

#include <gtest/gtest.h>

namespace {

using fileio::DataRange;

TEST(DataRangeText, ParsesTypedRanges) {
  struct Case {
    const char* text;
    bool ok;
    const char* sheet;
    int32_t start_row, end_row, start_column, end_column;
  } const cases[] = {
      {"", true, "", 1, -1, 1, -1},
      {"A1:C10", true, "", 1, 10, 1, 3},
      {"a2:b4", true, "", 2, 4, 1, 2},
      {"B3", true, "", 3, -1, 2, -1},
      {"2:10", true, "", 2, 10, 1, -1},
      {"A:C", true, "", 1, -1, 1, 3},
      {"Sheet1!A1:C10", true, "Sheet1", 1, 10, 1, 3},
      {"A1-B2", true, "", 1, 2, 1, 2},
      {"AZ1:BA2", true, "", 1, 2, 52, 53},
      {"C5:", false, "", 5, -1, 3, -1},
      {"A1:B2 and more", true, "", 1, 2, 1, 2},
      {"A99999999999:B2", true, "", 2147483647, 2, 1, 2},
  };
  for (const Case& c : cases) {
    DataRange r;
    EXPECT_EQ(fileio::ParseDataRange(c.text, r), c.ok) << c.text;
    EXPECT_EQ(r.sheet, c.sheet) << c.text;
    EXPECT_EQ(r.start_row, c.start_row) << c.text;
    EXPECT_EQ(r.end_row, c.end_row) << c.text;
    EXPECT_EQ(r.start_column, c.start_column) << c.text;
    EXPECT_EQ(r.end_column, c.end_column) << c.text;
  }
}

TEST(DataRangeText, WritesRangesThatReadBack) {
  struct Case {
    int32_t start_row, end_row, start_column, end_column;
    const char* text;
  } const cases[] = {
      {1, -1, 26, -1, "Z1"},        {2, 10, 27, 28, "AA2:AB10"}, {1, 10, 1, -1, "A1:10"},
      {1, -1, 1, 52, "A1:AZ"},      {3, 4, 703, 704, "AAA3:AAB4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileio::FormatDataRange(c.start_row, c.end_row, c.start_column, c.end_column), c.text);
    DataRange r;
    ASSERT_TRUE(fileio::ParseDataRange(c.text, r));
    EXPECT_EQ(r.start_row, c.start_row) << c.text;
    EXPECT_EQ(r.end_row, c.end_row) << c.text;
    EXPECT_EQ(r.start_column, c.start_column) << c.text;
    EXPECT_EQ(r.end_column, c.end_column) << c.text;
  }
}

}  // namespace
