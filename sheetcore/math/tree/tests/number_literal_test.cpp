#include "sheetmath/number_literal.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/skip.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

struct LiteralRow {
  const char* text;
  bool is_number;
  bool reads;
  double re, im;
  int dimension;
};

const LiteralRow kLiterals[] = {
    {"12", true, true, 12, 0, -1},
    {"12h", true, true, 18, 0, -1},
    {"1Ch", true, true, 28, 0, -1},
    {"1bh", true, true, 27, 0, -1},
    {"101b", true, true, 5, 0, -1},
    {"17o", true, true, 15, 0, -1},
    {"3M", true, true, 3, 0, 0},
    {"3Z", true, true, 3, 0, 8},
    {"3m", false, false, 0, 0, -1},
    {"2i", true, true, 0, 2, -1},
    {"2J", true, true, 0, 2, -1},
    {"1Fhi", false, true, 0, 31, -1},  // radix then imaginary: reads, though the test wants one last letter
    {"1ih", false, false, 0, 0, -1},   // imaginary left of the radix letter
    {"2ii", false, false, 0, 0, -1},
    {"1e5", false, true, 1e5, 0, -1},  // no literal, though the reader takes it
    {"1E5", true, true, 1e5, 0, -1},
    {"2.5E-3", true, true, 2.5e-3, 0, -1},
    {"1.2.3", false, false, 0, 0, -1},
    {".5", true, true, 0.5, 0, -1},
    {"..5", false, false, 0, 0, -1},
    {"0.25", true, true, 0.25, 0, -1},
    {"1.8h", true, true, 1.5, 0, -1},
    {"12b", false, false, 0, 0, -1},   // 2 is no binary digit
    {"x", false, false, 0, 0, -1},
    {"E", false, false, 0, 0, -1},
    {"", false, false, 0, 0, -1},
};

void check_literals() {
  for (const LiteralRow& r : kLiterals) {
    EXPECT_EQ(is_number_text(r.text), r.is_number) << r.text;
    std::complex<double> v;
    int dim = 99;
    const bool ok = mkNumber(r.text, v, dim);
    EXPECT_EQ(ok, r.reads) << r.text;
    if (!ok || !r.reads) continue;
    EXPECT_DOUBLE_EQ(v.real(), r.re) << r.text;
    EXPECT_DOUBLE_EQ(v.imag(), r.im) << r.text;
    EXPECT_EQ(dim, r.dimension) << r.text;
  }
}

TEST(NumberLiterals, TableInTheCLocale) { check_literals(); }

TEST(NumberLiterals, TableUnderADecimalCommaLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    TS_SKIP_WITHOUT("the de_DE locale");
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  check_literals();
  std::setlocale(LC_ALL, "C");
}

TEST(NumberLiterals, NodePredicates) {
  struct Row {
    uint32_t word;
    const char* text;
    bool number, identifier;
  };
  const Row rows[] = {
      {nw::NAME, "12h", true, false},   {nw::NAME, "x1", false, true},
      {nw::NAME, "..a", false, true},   {nw::NAME, ".5", true, false},
      {nw::NAME, "-x", false, false},   {nw::STRING, "\"12\"", false, false},
      {nw::NAME, "\xa5", false, true},
  };
  for (const Row& r : rows) {
    tree* t = buytextnode(r.word, r.text);
    EXPECT_EQ(t->is_number(), r.number) << r.text;
    EXPECT_EQ(t->is_identifier(), r.identifier) << r.text;
    selltree(t);
  }
}

}  // namespace
