// The tool's value texts: reading arguments, printing results, and both together.
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "arg_reader.h"
#include "collector_fixture.h"
#include "value_make.h"
#include "value_printer.h"

namespace {

using xfncall::print_value;
using xfncall::read_arg;

using ArgTextTest = CollectorTest;

TEST_F(ArgTextTest, ReadThenPrint) {
  struct Case {
    const char* text;
    const char* printed;
  };
  const Case cases[] = {
      {"2", "2"},
      {"-1.5e3", "-1500"},
      {"+2.5", "2.5"},
      {"0.1", "0.10000000000000001"},
      {"-0", "-0"},
      {"3-4i", "3-4i"},
      {"2i", "0+2i"},
      {"-2i", "0-2i"},
      {"1e-3+2e2i", "0.001+200i"},
      {"inf", "Inf"},
      {"-inf", "-Inf"},
      {"nan", "NaN"},
      {"\"\"", "\"\""},
      {"\"a b\"", "\"a b\""},
      {R"("q\"b\\s\n\t\r")", R"("q\"b\\s\n\t\r")"},
      {"()", "()"},
      {" ( 1  ( \"x\" )(2 3i) ) ", "(1 (\"x\") (2 0+3i))"},
      {"(-mkMatrix 2 3 1 2 3 4 5 6)", "(-mkMatrix 2 3 1 2 3 4 5 6)"},
      {"(-mkMatrix 1 1 2-3i)", "(-mkMatrix 1 1 2-3i)"},
      {"(-mkMatrix 2 1 \"s\" (-mkMatrix 1 2 7 8))", "(-mkMatrix 2 1 \"s\" (-mkMatrix 1 2 7 8))"},
      {"(-mkMatrixx 1)", nullptr},
      // The engine's value-text rules: C escapes, j for i, spaces around the sign; the
      // imaginary unit stands right after its digits.
      {R"("\q\x4")", R"("q\x04")"},
      {"4j", "0+4i"},
      {"1 + 2i", "1+2i"},
      {"-nan", "NaN"},  // NaNs from outside are made canonical
      // Parts that are not finite, printed as worksheets show them and read in either case;
      // a word is never the unit i.
      {"NaN", "NaN"},
      {"-Inf", "-Inf"},
      {"nan+1i", "NaN+1i"},
      {"NaN+1i", "NaN+1i"},
      {"1-infi", "1-Infi"},
      {"-inf+nani", "-Inf+NaNi"},
      {"infi", "0+Infi"},
      {"(-mkMatrix 1 2 1 inf)", "(-mkMatrix 1 2 1 Inf)"},
      {"(-mkMatrix 2 2 1 Inf -inf nan+2i)", "(-mkMatrix 2 2 1 Inf -Inf NaN+2i)"},
      {"(1 inf \"inf\" nan)", "(1 Inf \"inf\" NaN)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (!c.printed) {
      EXPECT_THROW(read_arg(gc(), c.text), xfncall::ArgTextError);
      continue;
    }
    EXPECT_EQ(print_value(read_arg(gc(), c.text)), c.printed);
  }
}

TEST_F(ArgTextTest, MalformedTextsAreRefused) {
  const std::string deep(100, '(');
  const std::string too_deep = std::string(65, '(') + std::string(65, ')');
  const char* const texts[] = {"",
                               "   ",
                               "1x",
                               "(1 2",
                               "\"abc",
                               "1 2",
                               "1 + 2 i",
                               "2 i",
                               ")",
                               "i",
                               "1+i",
                               "1e400",
                               "+-1",
                               "3-4",
                               "2ii",
                               "x",
                               "(1 name)",
                               "(%pair 1 2)",
                               "1e400+2i",
                               "(-mkMatrix)",
                               "(-mkMatrix 1)",
                               "(-mkMatrix 1 1 inf0)",
                               "infinity",
                               "nan+1",
                               "nan+1ix",
                               "_xfncall_number_0",
                               "(-mkMatrix 2 2 1 2 3)",
                               "(-mkMatrix 1 1 1 2)",
                               "(-mkMatrix 0 1)",
                               "(-mkMatrix 1.5 1 1)",
                               "(-mkMatrix \"a\" 1 1)",
                               "(-mkMatrix 1i 1 1)",
                               "(-mkMatrix 2000000 1 1)",
                               "(-mkMatrix 1",
                               deep.c_str(),
                               too_deep.c_str()};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(read_arg(gc(), text), xfncall::ArgTextError);
  }
  EXPECT_THROW(read_arg(gc(), std::string_view("\"a\0b\"", 5)), xfncall::ArgTextError);
}

TEST_F(ArgTextTest, MatrixElementsAreStoredColumnByColumn) {
  const auto* m = as<sMatrix>(read_arg(gc(), "(-mkMatrix 2 3 1 2 3 4 5 6)"));
  ASSERT_EQ(m->type, Mat);
  EXPECT_EQ(m->data.dims[0], 2);
  EXPECT_EQ(m->data.dims[1], 3);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(std::vector<double>(m->data.rvp, m->data.rvp + 6),
            (std::vector<double>{1, 4, 2, 5, 3, 6}));

  const auto* z = as<sMatrix>(read_arg(gc(), "(-mkMatrix 1 2 1 2i)"));
  ASSERT_NE(z->data.ivp, nullptr);
  EXPECT_EQ(z->data.ivp[0], 0);
  EXPECT_EQ(z->data.ivp[1], 2);
  EXPECT_EQ(z->_flags & MATRIX_HAS_EMBEDDED, 0);

  const auto* nested = as<sMatrix>(read_arg(gc(), "(-mkMatrix 1 1 (-mkMatrix 1 1 5))"));
  EXPECT_NE(nested->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(ArgTextTest, PrintsMatricesByTheirStride) {
  double* re = aMatrix::mkDbl(gc(), 6);
  for (int k = 0; k < 6; ++k) re[k] = k + 1;  // stride 3, two rows used
  aMatrix* m = aMatrix::mk(gc(), 2, 2, 3, re, nullptr, 6 * 8);
  EXPECT_EQ(print_value(xfncall::to_value(m)), "(-mkMatrix 2 2 1 4 2 5)");
}

TEST(ValuePrinter, NumbersWithSeventeenDigits) {
  EXPECT_EQ(xfncall::format_number(1.0 / 3), "0.33333333333333331");
  EXPECT_EQ(xfncall::format_number(1e21), "1e+21");
  EXPECT_EQ(xfncall::format_number(123456789012345678.0), "1.2345678901234568e+17");
  EXPECT_EQ(xfncall::format_number(-2.5e-300), "-2.5e-300");
  EXPECT_EQ(xfncall::format_number(5e-324), "4.9406564584124654e-324");
}

TEST(ValuePrinter, ErrorsAndOtherKinds) {
  char key_text[] = "must be real";
  sString key = {Str, {key_text, sizeof key_text}};
  sError e = {Err, 0, 0, &key, nullptr, nullptr};
  EXPECT_EQ(xfncall::error_text(&e), "error: must be real");
  e.param_no = 3;
  EXPECT_EQ(xfncall::error_text(&e), "error: must be real (argument 3)");

  // Kinds without a text form of their own print as the diagnostic printer does.
  sIdentifier id = {};
  id.type = Id;
  id._name = &key;
  id._idtype = IDTYPE_UNBOUND;
  const auto* v = reinterpret_cast<const Anyval*>(&id);
  std::ostringstream expected;
  v->printf(expected, 0);
  EXPECT_EQ(print_value(v), expected.str());
}

}  // namespace
