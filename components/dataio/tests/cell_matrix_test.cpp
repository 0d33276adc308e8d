// The matrix of plain cells: typed text to a cell, tab-separated text and the stored form.
#include "dataio/cell_matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using dataio::Cell;
using dataio::CellMatrix;

Cell number(double re, double im = 0) { return Cell{re, im, false, {}}; }
Cell text(const std::string& t) { return Cell{0, 0, true, t}; }

TEST(CellText, TypedTextBecomesNumberComplexFractionOrText) {
  struct Case {
    const char* typed;
    Cell cell;
    bool complex;
  } cases[] = {
      {"7", number(7), false},
      {"-2.5e3", number(-2500), false},
      {"2+3i", number(2, 3), true},
      {"3-4j", number(3, -4), true},
      {"2i", number(0, 2), true},
      {"3/4", number(0.75), false},
      {"1 1/2", number(1.5), false},
      {"-1 1/2", number(-1.5), false},
      {"5/0", number(0), false},
      {"\"12\"", text("12"), false},
      {"  \"a b\"  ", text("a b"), false},
      {"abc", text("abc"), false},
      {"\"half", text("\"half"), false},
  };
  for (const auto& c : cases) {
    bool complex = false;
    const Cell got = dataio::cell_from_text(c.typed, complex);
    EXPECT_EQ(got, c.cell) << c.typed;
    EXPECT_EQ(complex, c.complex) << c.typed;
  }
}

TEST(CellMatrixText, ComplexCellsShowAsAPlusBi) {
  EXPECT_EQ(dataio::cell_display_text(number(2, 3), true), "2+3i");
  EXPECT_EQ(dataio::cell_display_text(number(1, -0.5), true), "1-0.5i");
  EXPECT_EQ(dataio::cell_display_text(text("abc"), true), "abc");
}

CellMatrix three_by_three(bool complex) {
  CellMatrix m(3, 3, complex);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.at(r, c) = number(10 * r + c, complex ? -(10 * r + c) : 0);
  m.at(1, 1) = text("mid");
  return m;
}

TEST(CellMatrixText, TabTextRoundTripsAndRefusesNoTable) {
  const CellMatrix m = three_by_three(false);
  const auto back = CellMatrix::from_tab_text(m.to_tab_text());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, m);
  const auto pasted = CellMatrix::from_tab_text("1\t2+1i\n\tx\n");
  ASSERT_TRUE(pasted.has_value());
  EXPECT_EQ(pasted->rows(), 2);
  EXPECT_EQ(pasted->columns(), 2);
  EXPECT_TRUE(pasted->is_complex());
  EXPECT_EQ(pasted->at(1, 0), number(0));  // an empty cell reads as 0
  EXPECT_EQ(pasted->at(1, 1), text("x"));
  EXPECT_FALSE(CellMatrix::from_tab_text("").has_value());
}

TEST(CellMatrixStore, EncodedFormRoundTripsEveryKindOfCell) {
  CellMatrix m = three_by_three(true);
  m.at(0, 2) = number(NAN, INFINITY);
  m.at(2, 0) = text("line\nbreak\t and 3:colon");
  m.at(2, 2) = number(0.1, -1e-300);
  auto back = CellMatrix::decode(m.encode());
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(std::isnan(back->at(0, 2).re));
  EXPECT_EQ(back->at(0, 2).im, INFINITY);
  m.at(0, 2) = back->at(0, 2) = number(0);
  EXPECT_EQ(*back, m);
}

TEST(CellMatrixStore, DamagedOrOversizedFormsAreRefused) {
  const std::string good = three_by_three(false).encode();
  const std::string bad[] = {
      "",
      "0 1 0\nn1\n",
      "2 1 0\nn1\n",                  // fewer cells than the size
      "1 1 0\nn1\nn2\n",              // more
      "1 1 2\nn1\n",                  // complex flag
      "1 1 0\nt99:ab\n",              // text longer than the rest
      "1 1 0\nt-1:\n",
      "1 1 0\nq1\n",
      "100000 100000 0\nn1\n",        // beyond the cell limit
      "4096 4096 0\nn1\n",            // more cells than bytes to hold them
      "1 1 1\nn1\n",                  // complex cell without its imaginary part
      good.substr(0, good.size() - 1),
  };
  for (const auto& text : bad) EXPECT_FALSE(CellMatrix::decode(text).has_value()) << text;
}

}  // namespace
