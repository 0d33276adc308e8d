#include "display/label_format.h"

#include <gtest/gtest.h>

TEST(LabelFormat, RadixLabels) {
  std::string out;
  EXPECT_EQ(format_radix_number(3000000000.0, out, 'h', 3, 3, 15, false), 0);
  EXPECT_EQ(out, "7fffffffh");
  format_radix_number(255.0, out, 'o', 3, 3, 15, false);
  EXPECT_EQ(out, "377o");
  format_radix_number(255.9, out, 'H', 3, 3, 15, false);
  EXPECT_EQ(out, "FFH");
  format_radix_number(-8.0, out, 'O', 3, 3, 15, false);
  EXPECT_EQ(out, "-10O");
  format_radix_number(5.0, out, 'b', 3, 3, 15, false);
  EXPECT_EQ(out, "");
}

TEST(LabelFormat, DecimalLabels) {
  struct Case {
    double value;
    int digits, threshold;
    bool tz;
    const char* text;
    int exponent;
  };
  const Case cases[] = {
      {2.5, 3, 3, false, "2.5", 0},     {2.5, 3, 3, true, "2.500", 0},
      {12345.0, 2, 3, false, "1.23", 4}, {0.001, 2, 3, false, "1", -3},
      {0.0, 3, 3, false, "0", 0},       {100.0, 0, 3, false, "100", 0},
      {1e-20, 3, 3, false, "0", 0},     {-0.25, 2, 3, false, "-0.25", 0},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(format_radix_number(c.value, out, 'd', c.digits, c.threshold, 15, c.tz), c.exponent) << c.value;
    EXPECT_EQ(out, c.text) << c.value;
  }
  std::string out;
  format_decimal_number(1e300, out, 99, 400, 15, false);  // digits brought into range
  EXPECT_LT(out.size(), 400u);
}
