#include "valuehelpers/text_parsing.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

TEST(TextParsing, Unquote) {
  const struct {
    const char* source;
    const char* target;
  } cases[] = {
      {"  \"a b\" \t", "a b"}, {"\"\"", ""}, {"\"", "\""}, {" \" ", " \" "},
      {"a\"b\"", "a\"b\""},     {"plain", "plain"}, {"\"x", "\"x"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::string target = "old";
    unquote_string(c.source, target);
    EXPECT_EQ(target, c.target) << c.source;
    std::string same = c.source;
    unquote_string(same, same);
    EXPECT_EQ(same, c.target) << "in place: " << c.source;
  }
}

class RecordingTable final : public TabTable {
 public:
  void resize(int r, int c) override {
    rows = r;
    cols = c;
    cells.clear();
  }
  bool set_cell(int index, const std::string& text) override {
    if (refuse_at == static_cast<int>(cells.size())) {
      refuse_at = -1;
      return false;
    }
    cells[index] = text;
    order.push_back(index);
    return true;
  }
  // Row-major view of the column-major cells.
  std::vector<std::vector<std::string>> grid() const {
    std::vector<std::vector<std::string>> g(rows, std::vector<std::string>(cols, "?"));
    for (const auto& [index, text] : cells) g[index % rows][index / rows] = text;
    return g;
  }

  int rows = 0, cols = 0, refuse_at = -1;
  std::map<int, std::string> cells;
  std::vector<int> order;
};

using Grid = std::vector<std::vector<std::string>>;

TEST(TextParsing, TabTables) {
  const struct {
    const char* text;
    Grid grid;
  } cases[] = {
      {"a\tb\tc\r\nd", {{"a", "b", "c"}, {"d", "0", "0"}}},
      {"a\tb\n", {{"a", "b"}}},  // a break at the end starts no row
      {"a\n\rb\r\nc\rd\n\ne", {{"a"}, {"b"}, {"c"}, {"d"}, {"0"}, {"e"}}},
      {"\t\tx", {{"0", "0", "x"}}},
      {"", {{"0"}}},
  };
  for (const auto& c : cases) {
    RecordingTable table;
    int rows = 0, cols = 0;
    EXPECT_EQ(parse_tab_table(c.text, &table, rows, cols), static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(rows, static_cast<int>(c.grid.size())) << c.text;
    EXPECT_EQ(cols, static_cast<int>(c.grid[0].size())) << c.text;
    EXPECT_EQ(table.grid(), c.grid) << c.text;
  }
  int rows = 0, cols = 0;
  EXPECT_EQ(parse_tab_table("1\t2\n3", nullptr, rows, cols), 5);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 2);

  RecordingTable table;
  parse_tab_table("\tx", &table, rows, cols, [] { return "-"; });
  EXPECT_EQ(table.grid(), (Grid{{"-", "x"}}));
}

TEST(TextParsing, ARefusedCellStartsTheNextRow) {
  RecordingTable table;
  table.refuse_at = 1;  // the second cell offered
  int rows = 0, cols = 0;
  parse_tab_table("a\tb\nc\td\n", &table, rows, cols);
  EXPECT_EQ(table.grid(), (Grid{{"a", "0"}, {"b", "0"}}));
}

TEST(TextParsing, RealAndComplexPrefixes) {
  double d = 0;
  EXPECT_EQ(parse_real_prefix("  -2.5e1x", d), 8);
  EXPECT_EQ(d, -25);
  EXPECT_EQ(parse_real_prefix("x", d), 0);

  const struct {
    const char* text;
    int used;
    double re, im;
  } cases[] = {
      {"2+3i", 4, 2, 3},        {"2 - 3*j", 7, 2, -3},   {"3i", 2, 0, 3},       {"3*j", 3, 0, 3},
      {"1+i", 3, 1, 1},         {"1 - j", 5, 1, -1},     {"1+-2i", 5, 1, -2},   {"1--2j", 5, 1, 2},
      {"4", 1, 4, 0},           {"4 x", 1, 4, 0},        {"2+x", 1, 2, 0},      {"2+3x", 2, 2, 0},
      {"2 + 3 i", 0, 0, 0},     {"2+3", 0, 0, 0},        {"3*x", 0, 0, 0},      {"2+3*x", 0, 0, 0},
      {"i", 0, 0, 0},           {"j2", 0, 0, 0},         {"", 0, 0, 0},         {"1+- 2i", 1, 1, 0},
  };
  for (const auto& c : cases) {
    double re = -99, im = -99;
    EXPECT_EQ(parse_complex_prefix(c.text, re, im), c.used) << c.text;
    if (c.used > 0) {
      EXPECT_EQ(re, c.re) << c.text;
      EXPECT_EQ(im, c.im) << c.text;
    }
  }
}

TEST(TextParsing, FractionPrefixes) {
  const struct {
    const char* text;
    int used, whole, numerator, denominator;
  } cases[] = {
      {"1 2/3", 5, 1, 2, 3},       {"2/3", 3, 0, 2, 3},          {"-1 1/2", 6, -1, -1, 2},
      {"-0 1/2", 6, 0, -1, 2},     {"+7", 2, 7, 0, 0},           {" 12 / 5", 7, 0, 12, 5},
      {"1 2", 1, 1, 0, 0},         {"3/", 1, 3, 0, 0},           {"-", 0, 0, 0, 0},
      {"x", 0, 0, 0, 0},           {"99999999999", 0, 0, 0, 0},  {"1 2/99999999999", 1, 1, 0, 0},
      {"2147483647", 10, 2147483647, 0, 0},
  };
  for (const auto& c : cases) {
    int whole = -9, numerator = -9, denominator = -9;
    EXPECT_EQ(parse_fraction_prefix(c.text, whole, numerator, denominator), c.used) << c.text;
    if (c.used > 0) {
      EXPECT_EQ(whole, c.whole) << c.text;
      EXPECT_EQ(numerator, c.numerator) << c.text;
      EXPECT_EQ(denominator, c.denominator) << c.text;
    }
  }
}

TEST(TextParsing, Classification) {
  const struct {
    const char* text;
    int mask;
    int form;
    double re, im;
  } cases[] = {
      {"2.5  ", 7, NUMBER_TEXT_REAL, 2.5, 0},
      {"2+3i", 7, NUMBER_TEXT_COMPLEX, 2, 3},
      {"2+3i", 1, NUMBER_TEXT_NONE, 0, 0},
      {"1 2/3", 4, NUMBER_TEXT_MIXED, 5.0 / 3, 0},
      {"1 2/3", 3, NUMBER_TEXT_NONE, 0, 0},
      {"2/3", 7, NUMBER_TEXT_FRACTION, 2.0 / 3, 0},
      {"-1 1/2", 4, NUMBER_TEXT_MIXED, -1.5, 0},  // the sign belongs to the whole number
      {"-0 1/2", 4, NUMBER_TEXT_FRACTION, -0.5, 0},
      {"3/0", 4, NUMBER_TEXT_FRACTION, 0, 0},
      {"12", 4, NUMBER_TEXT_MIXED, 12, 0},
      {"12abc", 7, NUMBER_TEXT_NONE, 0, 0},
      {"", 7, NUMBER_TEXT_NONE, 0, 0},
      {"   ", 7, NUMBER_TEXT_NONE, 0, 0},
      {"99999999999 1/2", 4, NUMBER_TEXT_NONE, 0, 0},
  };
  for (const auto& c : cases) {
    double value[2] = {-99, -99};
    EXPECT_EQ(classify_number_text(c.text, c.mask, value), c.form) << c.text;
    if (c.form == NUMBER_TEXT_COMPLEX) {
      EXPECT_EQ(value[0], c.re) << c.text;
      EXPECT_EQ(value[1], c.im) << c.text;
    } else if (c.form != NUMBER_TEXT_NONE) {
      EXPECT_DOUBLE_EQ(value[0], c.re) << c.text;
    }
  }
  double value[2];
  EXPECT_EQ(classify_number_text(std::string("1\0 2", 4), 7, value), NUMBER_TEXT_NONE);
}

}  // namespace
