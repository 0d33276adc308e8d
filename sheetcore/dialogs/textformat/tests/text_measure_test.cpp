// The measures the paragraph and tab-stop sheets share: a number with a unit word after it,
// and hundredths written with the decimals they need.
#include <gtest/gtest.h>

#include <cmath>

#include "text_measure_texts.h"

namespace {

using namespace text_measure_texts;

TEST(TypedMeasure, NumberAndUnitWordWithBlanksDropped) {
  const struct {
    const char* text;
    float number;
    const char* word;
  } cases[] = {
      {"1.5", 1.5f, ""},       {"  +2 cm\t", 2.f, "cm"}, {"-0.25in", -0.25f, "in"},
      {"cm", 0.f, "cm"},       {" , 5 ", 0.f, ", 5"},     {"", 0.f, ""},
  };
  for (const auto& c : cases) {
    for (const bool beyond_range_read : {true, false}) {
      const TypedMeasure m = read_typed_measure(c.text, beyond_range_read);
      EXPECT_EQ(m.number, c.number) << c.text;
      EXPECT_EQ(m.word, c.word) << c.text;
    }
  }
}

TEST(TypedMeasure, ANumberBeyondTheDoublesIsInfiniteOrNoNumber) {
  const TypedMeasure read = read_typed_measure("1e999 pt", true);
  EXPECT_TRUE(std::isinf(read.number));
  EXPECT_EQ(read.word, "pt");
  const TypedMeasure unread = read_typed_measure("1e999 pt", false);
  EXPECT_EQ(unread.number, 0.f);
  EXPECT_EQ(unread.word, "1e999 pt");
}

TEST(HundredthsText, TheDecimalsTheValueNeeds) {
  EXPECT_EQ(hundredths_text(100), "1");
  EXPECT_EQ(hundredths_text(150), "1.5");
  EXPECT_EQ(hundredths_text(99), "0.99");
  EXPECT_EQ(hundredths_text(0), "0");
  EXPECT_EQ(hundredths_text(-125), "-1.25");
}

}  // namespace
