// num2str, str2num and the number reader behind it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "value_fixture.h"
#include "xfn/strings.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class StringNumbers : public xfn_test::ValueTest {
 protected:
  static std::string text_of(const Anyval* v) {
    if (v == nullptr || v->type != Str) return "(not a string: " + key_of(v) + ")";
    return reinterpret_cast<const sString*>(v)->data.val;
  }
};

struct Num2StrCase {
  double re;
  double im;
  const char* text;
};

TEST_F(StringNumbers, Num2StrWritesFifteenDigits) {
  const std::vector<Num2StrCase> cases = {
      {3, 0, "3"},
      {0.1, 2, "0.1 + 2i"},
      {1, -2, "1 - 2i"},
      {0, 2.5, "2.5i"},
      {1.0 / 3, 0, "0.333333333333333"},
      {-0.5, 0, "-0.5"},
      {0, -1, "-1i"},
      {0, 0, "0"},
      {-2, 0.25, "-2 + 0.25i"},
      {1e20, 0, "1e+020"},  // three-digit exponents, as worksheets have always shown them
      {2.5e-7, -1e-10, "2.5e-007 - 1e-010i"},
      // NaN and the infinities as worksheets show them, not the C library's "nan" and "inf".
      {NAN, 0, "NaN"},
      {INFINITY, 0, "Inf"},
      {-INFINITY, 0, "-Inf"},
      {0, NAN, "NaNi"},
      {1, NAN, "1 + NaNi"},
      {NAN, -2, "NaN - 2i"},
      {2, -INFINITY, "2 - Infi"},
  };
  for (const Num2StrCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_of(num2str(ctx(), number(c.re, c.im))), c.text);
  }
}

TEST_F(StringNumbers, Num2StrWantsANumber) {
  Anyval* r = num2str(ctx(), text("3"));
  EXPECT_EQ(key_of(r), "non-scalar value");
  EXPECT_EQ(argno_of(r), 1);
  EXPECT_EQ(key_of(num2str(ctx(), any(column({1, 2})))), "non-scalar value");
  r = num2str(ctx(), lambda());
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 1);
}

struct Str2NumCase {
  const char* text;
  double re;
  double im;
  const char* key;  // null: a number
  int argno;
};

TEST_F(StringNumbers, Str2NumReadsRealAndComplexNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Str2NumCase> cases = {
      {" -1.5e2 ", -150, 0, nullptr, 0},
      {"3 - 4i", 3, -4, nullptr, 0},
      {"3-4i", 3, -4, nullptr, 0},
      {"2J", 0, 2, nullptr, 0},
      {"5 i", 0, 5, nullptr, 0},
      {"0.1 + 2i", 0.1, 2, nullptr, 0},
      {"3 - -4i", 3, 4, nullptr, 0},
      {"+7", 7, 0, nullptr, 0},
      {"- 7", -7, 0, nullptr, 0},
      {"0.3", 0.3, 0, nullptr, 0},
      {"123456.789", 123456.789, 0, nullptr, 0},
      {"1E+020", 1e20, 0, nullptr, 0},
      {"1e-5", 1e-5, 0, nullptr, 0},
      {"2 e 3", 2000, 0, nullptr, 0},
      {"1e308", 1e308, 0, nullptr, 0},
      {".", 0, 0, nullptr, 0},
      // An exponent letter without digits is the power 0.
      {"e", 0, 0, nullptr, 0},
      {"2e", 2, 0, nullptr, 0},
      {"2e+", 2, 0, nullptr, 0},
      {"1 - 2e i", 1, -2, nullptr, 0},
      {"1e 2", 100, 0, nullptr, 0},
      {"\t12\r\n", 12, 0, nullptr, 0},
      {"1 + i", nan, nan, "invalid arguments", 1},
      {"abc", nan, nan, "invalid arguments", 1},
      {"12 .5", nan, nan, "invalid arguments", 1},
      {"1 2", nan, nan, "invalid arguments", 1},
      {"1.5.2", nan, nan, "invalid arguments", 1},
      {"", nan, nan, "invalid arguments", 1},
      {"   ", nan, nan, "invalid arguments", 1},
      {"i", nan, nan, "invalid arguments", 1},
      {"3 + 4", nan, nan, "invalid arguments", 1},
      {"\xA0"
       "5",
       nan, nan, "invalid arguments", 1},  // no-break space is not white space
      {"1e700", nan, nan, "invalid arguments", 0},
      {"1e-700", nan, nan, "invalid arguments", 0},
      {"1e400", nan, nan, "overflow", 0},
  };
  for (const Str2NumCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    Anyval* r = str2num(ctx(), text(c.text));
    if (c.key != nullptr) {
      EXPECT_EQ(key_of(r), c.key);
      EXPECT_EQ(argno_of(r), c.argno);
      continue;
    }
    ASSERT_EQ(r->type, Num) << key_of(r);
    const scalar_val& z = reinterpret_cast<const sComplex*>(r)->data;
    EXPECT_EQ(z.rp, c.re);
    EXPECT_EQ(z.ip, c.im);
  }
}

TEST_F(StringNumbers, Str2NumWantsAString) {
  Anyval* r = str2num(ctx(), number(1));
  EXPECT_EQ(key_of(r), "must be string");
  EXPECT_EQ(argno_of(r), 1);
  EXPECT_EQ(key_of(str2num(ctx(), function())), "illegal context");
  EXPECT_EQ(key_of(str2num(ctx(), static_cast<Anyval*>(nullptr))), "must be string");
}

TEST_F(StringNumbers, Str2NumReadsWhatNum2StrWrites) {
  // num2str keeps 15 significant digits, so the text reads back within that.
  const double tolerance = 1e-14;
  const std::vector<scalar_val> values = {
      {1.0 / 3, 0}, {-2.75, 1e-9}, {0, -123.456}, {6.02214076e23, -1.602176634e-19},
      {1e-300, 0},  {-1e300, 5},   {42, 0},
  };
  for (const scalar_val& v : values) {
    Anyval* written = num2str(ctx(), number(v.rp, v.ip));
    SCOPED_TRACE(text_of(written));
    Anyval* read = str2num(ctx(), written);
    ASSERT_EQ(read->type, Num) << key_of(read);
    const scalar_val& z = reinterpret_cast<const sComplex*>(read)->data;
    EXPECT_LE(std::fabs(z.rp - v.rp), tolerance * std::fabs(v.rp));
    EXPECT_LE(std::fabs(z.ip - v.ip), tolerance * std::fabs(v.ip));
  }
}

TEST(NumberReader, ParseComplexLeavesPartsAloneOnFailure) {
  double re = 7;
  double im = 8;
  EXPECT_FALSE(parseComplex("1 +", re, im));
  EXPECT_EQ(re, 7);
  EXPECT_EQ(im, 8);
  EXPECT_TRUE(parseComplex("-2.5 + 0.5j", re, im));
  EXPECT_EQ(re, -2.5);
  EXPECT_EQ(im, 0.5);
}

TEST(NumberReader, ParseDigitReadsOneDigit) {
  const char* text = "7x";
  int digit = -1;
  EXPECT_TRUE(parse_digit(text, digit));
  EXPECT_EQ(digit, 7);
  EXPECT_STREQ(text, "x");
  EXPECT_FALSE(parse_digit(text, digit));
  EXPECT_STREQ(text, "x");
  const char* high = "\xB9";  // superscript one in Windows-1252 is no digit
  EXPECT_FALSE(parse_digit(high, digit));
}

}  // namespace
