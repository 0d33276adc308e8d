#include "display/number_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "display/numerical_format.h"

namespace {

NumericalFormat format(int precision, int style, char radix = 'd', int tz = 0, int threshold = 3,
                       int zero_tol = 15) {
  NumericalFormat f;
  f.SetDisplayPrecision(static_cast<uint32_t>(precision));
  f.SetNotation(static_cast<uint16_t>(style));
  f.SetRadix(radix);
  f.SetTrailingZeros(static_cast<uint32_t>(tz));
  f.SetThreshold(static_cast<uint32_t>(threshold));
  f.SetZeroTol(static_cast<uint32_t>(zero_tol));
  return f;
}

struct Texts {
  std::string mantissa, exponent, base;
};

Texts texts(const NumericalFormat& f, double x) {
  NumberParts p;
  format_number_parts(p, &f, x);
  return {p.mantissa, p.exponent, p.base};
}

char radix_letter(int radix) { return radix == 2 ? 'b' : radix == 8 ? 'o' : radix == 16 ? 'h' : 'd'; }

}  // namespace

// Every case of the independent table made by the reference script over Python's decimal.
TEST(NumberText, MatchesTheIndependentDecimalTable) {
  const std::string command =
      std::string("python3 ") + TS_TEST_DATA_DIR + "/number_text_reference.py";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[1024];
  int cases = 0, mismatches = 0;
  while (std::fgets(line, sizeof line, pipe)) {
    std::string row(line);
    if (!row.empty() && row.back() == '\n') row.pop_back();
    std::istringstream fields(row.substr(0, row.find('\t')));
    std::string hex;
    int precision, style, radix, tz, threshold, zero_tol;
    fields >> hex >> precision >> style >> radix >> tz >> threshold >> zero_tol;
    const double x = std::strtod(hex.c_str(), nullptr);
    std::string rest = row.substr(row.find('\t') + 1);
    const size_t t1 = rest.find('\t'), t2 = rest.find('\t', t1 + 1);
    const Texts want{rest.substr(0, t1), rest.substr(t1 + 1, t2 - t1 - 1), rest.substr(t2 + 1)};
    const Texts got = texts(format(precision, style, radix_letter(radix), tz, threshold, zero_tol), x);
    ++cases;
    if (got.mantissa != want.mantissa || got.exponent != want.exponent || got.base != want.base) {
      if (++mismatches <= 20)
        ADD_FAILURE() << row.substr(0, row.find('\t')) << ": got " << got.mantissa << " | "
                      << got.exponent << " | " << got.base << ", want " << want.mantissa << " | "
                      << want.exponent << " | " << want.base;
    }
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(cases, 30 * 4 * 8 * 16 * 2 * 3);
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ExamplesOfTheDisplay) {
  struct Case {
    double x;
    NumericalFormat f;
    Texts want;
  };
  const Case cases[] = {
      {1234.5, format(3, 3), {"1.235E+003", "", ""}},
      {1234.5, format(3, 2), {"1.235", "3", "10"}},
      {1.5e4, format(3, 3), {"1.5E+004", "", ""}},
      {2, format(3, 3), {"2E+000", "", ""}},
      {255, format(3, 0, 'h'), {"0ffh", "", ""}},
      {255, format(3, 0, 'o'), {"377o", "", ""}},
      {0.999999, format(3, 0), {"1", "", ""}},
      {0.00001, format(3, 0, 'd', 0, 3, 4), {"0", "", ""}},
      {-0.0001, format(3, 0, 'd', 0, 15), {"0", "", ""}},
      {1e200, format(3, 1), {TOO_LONG_TO_DISPLAY, "", ""}},
      {std::nan(""), format(3, 0, 'd', 1), {"NaN", "", ""}},
      {-INFINITY, format(3, 2), {"-Inf", "", ""}},
      {1e10, format(3, 0), {"1", "10", "10"}},
      {12345.678, format(2, 4), {"12.35", "3", "10"}},
      {1.5, format(3, 0, 'd', 1), {"1.500", "", ""}},
      // Padding for a precision no format can show is refused, not cut.
      {1e22, format(1000, 1, 'd', 1), {TOO_LONG_TO_DISPLAY, "", ""}},
      {1e22, format(1000, 1, 'd', 0), {"1" + std::string(22, '0'), "", ""}},
  };
  for (const Case& c : cases) {
    const Texts got = texts(c.f, c.x);
    EXPECT_EQ(got.mantissa, c.want.mantissa) << c.x;
    EXPECT_EQ(got.exponent, c.want.exponent) << c.x;
    EXPECT_EQ(got.base, c.want.base) << c.x;
  }
}

TEST(NumberText, ComplexShowsOnlyTheLargerPartBelowTheComplexTolerance) {
  const NumericalFormat f = format(3, 0);
  ComplexParts p;
  format_complex_parts(p, &f, 1, 1e-12, false);
  EXPECT_STREQ(p.real.mantissa, "1");
  EXPECT_STREQ(p.imag.mantissa, "");
  EXPECT_EQ(p.unit, 0);
  format_complex_parts(p, &f, 1e-12, 1, false);
  EXPECT_STREQ(p.real.mantissa, "");
  EXPECT_STREQ(p.imag.mantissa, "1");
  EXPECT_EQ(p.unit, 'i');
  format_complex_parts(p, &f, 2, -1, true);
  EXPECT_STREQ(p.real.mantissa, "2");
  EXPECT_STREQ(p.imag.mantissa, "-");
  format_complex_parts(p, &f, 0, 0, false);
  EXPECT_STREQ(p.real.mantissa, "0");
  EXPECT_EQ(p.unit, 0);
  format_complex_parts(p, &f, 3, 0.5, false);
  EXPECT_STREQ(p.imag.mantissa, "0.5");
}

// No field value that a file or a packed word can hold makes the formatter loop, divide by
// zero or write past its texts.
TEST(NumberText, AnyFieldValueFormats) {
  const double xs[] = {0, -0.0, 1e-320, 5e-324, 1.7976931348623157e308, -123.456, 1e15, NAN};
  const uint32_t big[] = {0, 15, 16, 63, 64, 1000, 0x7FFFFFFF, 0xFFFFFFFF};
  for (const double x : xs)
    for (const uint32_t v : big)
      for (int style = 0; style < 10; ++style)
        for (const char r : {'b', 'O', 'd', 'H', 'X', '\0'}) {
          NumericalFormat f;
          f.SetDisplayPrecision(v), f.SetThreshold(v), f.SetZeroTol(v), f.SetComplexTol(v);
          f.SetTrailingZeros(1), f.SetNotation(static_cast<uint16_t>(style)), f.SetRadix(r);
          ComplexParts p;
          format_complex_parts(p, &f, x, x, false);
          EXPECT_LT(std::string(p.real.mantissa).size(), sizeof p.real.mantissa);
          EXPECT_GT(std::string(p.real.mantissa).size(), 0u);
        }
}

TEST(NumberText, DigitHelpers) {
  std::string d = "19";
  EXPECT_EQ(increment_digit_string(d, 10), 0);
  EXPECT_EQ(d, "20");
  d = "ff";
  EXPECT_EQ(increment_digit_string(d, 16), 1);
  EXPECT_EQ(d, "00");
  int carry = 1;
  EXPECT_EQ(add_digits('f', '0', 16, &carry), '0');
  EXPECT_EQ(carry, 1);
  EXPECT_EQ(digit_char(11), 'b');
  EXPECT_EQ(digit_value('b'), 11);
  std::string t = "a5";
  finish_number_text(t, 0, 16, false);
  EXPECT_EQ(t, "0a5h");
  t = "1.500";
  finish_number_text(t, 3, 10, false);
  EXPECT_EQ(t, "1.5");
  t = "10";
  finish_number_text(t, 2, 2, true);
  EXPECT_EQ(t, "10.00b");
  t = "-0.000";
  finish_number_text(t, 3, 10, false);
  EXPECT_EQ(t, "0");
}

TEST(NumberText, PrecisionIsCappedPerRadix) {
  std::string out;
  for (const auto& [radix, cap] : {std::pair{2, 52}, {8, 17}, {10, 15}, {16, 13}}) {
    int p = 99;
    ASSERT_TRUE(radix_fixed_text(out, 0.1, &p, radix));
    EXPECT_EQ(p, cap);
    p = 99;
    ASSERT_TRUE(radix_fixed_text(out, 100.25, &p, radix));
    EXPECT_EQ(p, cap - static_cast<int>(out.find('.')));
  }
}

// Every p/q with q up to 20 comes back reduced at level 12 (reduced by Python's fractions).
TEST(FractionApproximation, RecoversEveryFractionWithSmallDenominators) {
  const std::string command =
      std::string("python3 ") + TS_TEST_DATA_DIR + "/number_text_reference.py --fractions";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256];
  int cases = 0;
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string hex;
    double p = 0, q = 0;
    fields >> hex >> p >> q;
    const Fraction f = fraction_approximation(std::strtod(hex.c_str(), nullptr), 12);
    EXPECT_EQ(f.numerator, p) << line;
    EXPECT_EQ(f.denominator, q) << line;
    ++cases;
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(cases, 3 * 210 + 20);
  const Fraction third = fraction_approximation(0.333333333333, 12);
  EXPECT_EQ(third.numerator, 1);
  EXPECT_EQ(third.denominator, 3);
  const Fraction f = fraction_approximation(2.75, 12);
  EXPECT_EQ(f.numerator, 11);
  EXPECT_EQ(f.denominator, 4);
  const MixedFraction m = mixed_fraction(2.75, 12);
  EXPECT_EQ(m.whole, 2);
  EXPECT_EQ(m.numerator, 3);
  EXPECT_EQ(m.denominator, 4);
}

TEST(FractionApproximation, EveryLevelEnds) {
  for (int level = -3; level <= 40; ++level)
    for (const double v : {0.0, 0.1, 1.0 / 3, std::sqrt(2.0), 1e15 + 0.5, 123.456789, 1e300}) {
      const Fraction f = fraction_approximation(v, level);
      EXPECT_GT(f.denominator, 0);
      EXPECT_TRUE(std::isfinite(f.numerator));
    }
}
