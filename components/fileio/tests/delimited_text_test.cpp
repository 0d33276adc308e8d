// Delimited text: separators found, cells read as numbers, complex numbers or texts, ranges
// delivered, damaged files refused; and what is written reads back.
#include "fileio/delimited_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using fileio::CellMatrix;
using fileio::TextReadOptions;
using fileio::TextReadStatus;

CellMatrix read_ok(const std::string& text, TextReadOptions options = {}) {
  CellMatrix m;
  std::string problem;
  EXPECT_EQ(fileio::read_delimited_text(text, options, m, problem), TextReadStatus::ok) << problem;
  return m;
}

double at(const CellMatrix& m, int r, int c) { return m.re[static_cast<size_t>(c * m.rows + r)]; }

TEST(DelimitedTextRead, FindsTheSeparator) {
  struct Case {
    const char* text;
    bool decimal_comma;
    double cells[4];  // 2 x 2, row by row
  } const cases[] = {
      {"1\t2\n3\t4\n", false, {1, 2, 3, 4}},
      {"1,2\r\n3,4\r\n", false, {1, 2, 3, 4}},
      {"1;2\n3;4", false, {1, 2, 3, 4}},
      {"  1   2\n3    4  \n", false, {1, 2, 3, 4}},
      {"1,5;2\n3;4,25\n", true, {1.5, 2, 3, 4.25}},
      {"1,5 2\n3 4,25\n", true, {1.5, 2, 3, 4.25}},
      {"\xEF\xBB\xBF" "1,2\n\n   \n3,4\n\n", false, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const CellMatrix m = read_ok(c.text, {c.decimal_comma});
    ASSERT_EQ(m.rows, 2) << c.text;
    ASSERT_EQ(m.columns, 2) << c.text;
    EXPECT_EQ(at(m, 0, 0), c.cells[0]) << c.text;
    EXPECT_EQ(at(m, 0, 1), c.cells[1]) << c.text;
    EXPECT_EQ(at(m, 1, 0), c.cells[2]) << c.text;
    EXPECT_EQ(at(m, 1, 1), c.cells[3]) << c.text;
    EXPECT_TRUE(m.texts.empty()) << c.text;
  }
}

TEST(DelimitedTextRead, CellsBecomeNumbersComplexNumbersOrTexts) {
  const CellMatrix m = read_ok("name,value,z\n\"abc\",1.5e3,1+2i\n\"a, b\",3/4,-2j\nx y,+7, nan\n");
  ASSERT_EQ(m.rows, 4);
  ASSERT_EQ(m.columns, 3);
  ASSERT_TRUE(m.is_complex());
  const std::vector<std::pair<size_t, std::string>> texts = {
      {0, "name"}, {1, "abc"}, {2, "a, b"}, {3, "x y"}, {4, "value"}, {8, "z"}};
  EXPECT_EQ(m.texts, texts);
  EXPECT_EQ(at(m, 1, 1), 1500);
  EXPECT_EQ(at(m, 2, 1), 0.75);
  EXPECT_EQ(at(m, 3, 1), 7);
  EXPECT_EQ(at(m, 1, 2), 1);
  EXPECT_EQ(m.im[static_cast<size_t>(2 * 4 + 1)], 2);
  EXPECT_EQ(m.im[static_cast<size_t>(2 * 4 + 2)], -2);
  // Cells before the first complex one keep imaginary part 0.
  EXPECT_EQ(m.im[static_cast<size_t>(1 * 4 + 1)], 0);
  EXPECT_TRUE(std::isnan(at(m, 3, 2)));
}

TEST(DelimitedTextRead, ShortRowsAreFilledWithZeros) {
  const CellMatrix m = read_ok("1,2,3\n4\n5,,6\n");
  ASSERT_EQ(m.rows, 3);
  ASSERT_EQ(m.columns, 3);
  EXPECT_EQ(at(m, 1, 1), 0);
  EXPECT_EQ(at(m, 1, 2), 0);
  EXPECT_EQ(at(m, 2, 1), 0);
  EXPECT_EQ(at(m, 2, 2), 6);
}

TEST(DelimitedTextRead, DeliversTheRange) {
  const std::string text = "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n17 18 19 20\n";
  struct Case {
    TextReadOptions range;
    int rows, columns;
    double first, last;
  } const cases[] = {
      {{false, 2, 3, 1, -1}, 2, 4, 5, 12},
      {{false, 1, 99, 3, -1}, 5, 2, 3, 20},
      {{false, 4, 0, 2, 3}, 2, 2, 14, 19},
      {{false, 5, -1, 4, 4}, 1, 1, 20, 20},
  };
  for (const Case& c : cases) {
    const CellMatrix m = read_ok(text, c.range);
    ASSERT_EQ(m.rows, c.rows) << c.range.start_row;
    ASSERT_EQ(m.columns, c.columns) << c.range.start_row;
    EXPECT_EQ(m.re.front(), c.first);
    EXPECT_EQ(m.re.back(), c.last);
  }
}

TEST(DelimitedTextRead, RefusesEmptyAndDamagedFiles) {
  struct Case {
    std::string text;
    TextReadOptions options;
    TextReadStatus status;
    const char* problem;
  } const cases[] = {
      {"", {}, TextReadStatus::no_data, "no rows"},
      {"\n \n\t\n", {}, TextReadStatus::no_data, "no rows"},
      {"1,2\n3,4\n", {false, 3, -1, 1, -1}, TextReadStatus::no_data, "no rows"},
      {"1,2\n3,4\n", {false, 1, -1, 5, -1}, TextReadStatus::no_data, "no columns"},
      {std::string("1,2\n3,\0\x01,4\n", 12), {}, TextReadStatus::damaged, "line 2"},
  };
  for (const Case& c : cases) {
    CellMatrix m;
    std::string problem;
    EXPECT_EQ(fileio::read_delimited_text(c.text, c.options, m, problem), c.status) << c.text;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(m.rows, 0);
  }
}

TEST(DelimitedTextWrite, WritesWhatReadsBack) {
  CellMatrix m;
  m.rows = 2;
  m.columns = 3;
  m.re = {1.0 / 3, -2.5e-300, 0, 1, 5, std::numeric_limits<double>::infinity()};
  m.im = {0, 3, 2, -2, 0, 0};  // texts carry no imaginary part
  m.texts = {{2, "a, \"quoted\" text"}, {3, "plain"}};
  struct Case {
    char separator;
    bool decimal_comma;
  } const cases[] = {{',', false}, {';', true}, {'\t', false}, {' ', false}};
  for (const Case& c : cases) {
    const std::string text = fileio::write_delimited_text(m, c.separator, c.decimal_comma);
    const CellMatrix back = read_ok(text, {c.decimal_comma});
    ASSERT_EQ(back.rows, 2) << text;
    ASSERT_EQ(back.columns, 3) << text;
    EXPECT_EQ(back.texts, m.texts) << text;
    EXPECT_NEAR(back.re[0], 1.0 / 3, 1e-15) << text;
    EXPECT_EQ(back.re[1], -2.5e-300) << text;
    EXPECT_EQ(back.im[1], 3) << text;
    EXPECT_EQ(back.re[4], 5) << text;
    EXPECT_EQ(back.re[5], std::numeric_limits<double>::infinity()) << text;
    ASSERT_TRUE(back.is_complex()) << text;
  }
  const std::string csv = fileio::write_delimited_text(m, ',', false);
  EXPECT_EQ(csv, "0.333333333333333,\"a, \"\"quoted\"\" text\",5\n-2.5e-300+3i,plain,inf\n");
  CellMatrix z;
  z.rows = 1;
  z.columns = 3;
  z.re = {0, 1, 1};
  z.im = {2, -2, 0.5};
  EXPECT_EQ(fileio::write_delimited_text(z, ',', false), "2i,1-2i,1+0.5i\n");
  EXPECT_EQ(fileio::write_delimited_text(z, ';', true), "2i;1-2i;1+0,5i\n");
}

}  // namespace
