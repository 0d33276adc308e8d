#include <gtest/gtest.h>

#include "display/numerical_format.h"
#include "sheetdialogs/result_format_model.h"

namespace {

NumericalFormat with_notation(uint16_t n) {
  NumericalFormat f;
  f.SetNotation(n);
  return f;
}

TEST(ResultFormatModel, NotationsReadAsKindAndVariantAndWriteBack) {
  const struct {
    uint16_t notation;
    int kind;
    bool fixed, alt, radix_enabled;
  } cases[] = {{0, 0, false, false, true}, {1, 1, false, false, true}, {2, 2, false, false, false},
               {3, 2, false, true, false}, {4, 3, false, false, false}, {5, 3, false, true, false},
               {6, 4, false, false, false}, {7, 0, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notation);
    ResultFormatModel m;
    m.load(with_notation(c.notation));
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.fixed_variant, c.fixed);
    EXPECT_EQ(m.alt_variant, c.alt);
    EXPECT_EQ(m.notation(), c.notation);
    EXPECT_EQ(m.radix_enabled(), c.radix_enabled);
    EXPECT_EQ(m.applied_to(NumericalFormat()).GetNotation(), c.notation);
  }
  ResultFormatModel m;
  m.load(with_notation(12));  // out of range: general
  EXPECT_EQ(m.notation(), 0);
}

TEST(ResultFormatModel, RadixLettersReadInEitherCaseAndWriteOctalAndHexAsCapitals) {
  const struct {
    char stored;
    int position;
    char written;
  } cases[] = {{'d', 0, 'd'}, {'B', 1, 'b'}, {'o', 2, 'O'}, {'h', 3, 'H'}, {'H', 3, 'H'}};
  for (const auto& c : cases) {
    NumericalFormat f;
    f.SetRadix(c.stored);
    ResultFormatModel m;
    m.load(f);
    EXPECT_EQ(m.radix, c.position) << c.stored;
    EXPECT_EQ(m.applied_to(f).GetRadix(), c.written) << c.stored;
  }
  // A notation other than general or decimal shows and writes decimal.
  NumericalFormat hex;
  hex.SetRadix('h');
  ResultFormatModel m;
  m.load(hex);
  m.kind = 2;
  m.show_display_options();
  EXPECT_EQ(m.radix, 0);
  EXPECT_EQ(m.applied_to(hex).GetRadix(), 'd');
}

TEST(ResultFormatModel, SwitchingToFractionsKeepsBothPrecisions) {
  NumericalFormat f;
  f.SetDisplayPrecision(5);
  f.SetFractionPrecision(9);
  ResultFormatModel m;
  m.load(f);
  m.kind = 4;
  EXPECT_TRUE(m.precision_is_fraction());
  m.fraction_precision = 7;
  m.kind = 0;
  EXPECT_EQ(m.display_precision, 5);
  const NumericalFormat out = m.applied_to(f);
  EXPECT_EQ(out.GetDisplayPrecision(), 5u);
  EXPECT_EQ(out.GetFractionPrecision(), 7u);
}

TEST(ResultFormatModel, OutOfRangeFieldsAreRefusedWithTheRangePrompt) {
  const struct {
    int ResultFormatModel::*field;
    int value;
    const char* prompt;
  } cases[] = {{&ResultFormatModel::display_precision, 16, "Please enter an integer between 0 and 15."},
               {&ResultFormatModel::display_precision, -1, "Please enter an integer between 0 and 15."},
               {&ResultFormatModel::threshold, 99, "Please enter an integer between 0 and 15."},
               {&ResultFormatModel::complex_tol, 64, "Please enter an integer between 0 and 63."},
               {&ResultFormatModel::zero_tol, 308, "Please enter an integer between 0 and 307."},
               {&ResultFormatModel::zero_tol, 307, ""},
               {&ResultFormatModel::display_precision, 15, ""}};
  for (const auto& c : cases) {
    ResultFormatModel m;
    m.*c.field = c.value;
    EXPECT_EQ(m.validate(), c.prompt) << c.value;
  }
  // Out of range fraction digits count only in kind 4.
  ResultFormatModel m;
  m.fraction_precision = 40;
  EXPECT_EQ(m.validate(), "");
  m.kind = 4;
  EXPECT_EQ(m.validate(), "Please enter an integer between 0 and 15.");
}

TEST(ResultFormatModel, OtherPagesWriteTheirFields) {
  ResultFormatModel m;
  m.imaginary = 1;
  m.view_as_matrix = 2;
  m.expand_nested = true;
  m.format_units = true;
  m.simplify_units = true;
  m.complex_tol = 20;
  m.zero_tol = 100;
  m.trailing_zeros = true;
  EXPECT_FALSE(m.expand_enabled());
  const NumericalFormat f = m.applied_to(NumericalFormat());
  EXPECT_EQ(f.GetImaginary(), 'j');
  EXPECT_EQ(f.GetDimChar(), 'j');
  EXPECT_EQ(f.GetViewAsMatrix(), 2u);
  EXPECT_EQ(f.GetExpandNested(), 1);
  EXPECT_EQ(f.GetFormatUnits(), 1);
  EXPECT_EQ(f.GetReduceUnits(), 1);
  EXPECT_EQ(f.GetComplexTol(), 20u);
  EXPECT_EQ(f.GetZeroTol(), 100u);
  EXPECT_EQ(f.GetTrailingZeros(), 1u);
  reset_imaginary_unit_letter();
}

}  // namespace
