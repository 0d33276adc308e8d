#include "display/numerical_format.h"

#include <gtest/gtest.h>

#include <string>

#include "display/dim_format.h"
#include "display/message_layout.h"
#include "platform/message_texts.h"

namespace {

class NumericalFormatTest : public ::testing::Test {
 protected:
  void TearDown() override {
    reset_imaginary_unit_letter();
    set_reading_configuration(false);
  }
};

}  // namespace

TEST_F(NumericalFormatTest, PackingClampsEachField) {
  struct Case {
    int field, value, stored;
  };
  const Case cases[] = {
      {FMT_NOTATION, 9, 7},        {FMT_COMPLEX_TOL, 70, 63}, {FMT_PRECISION, 16, 15},
      {FMT_PRECISION, -4, 0},      {FMT_VIEW_AS_MATRIX, 5, 2}, {FMT_FRACTION_PRECISION, 99, 15},
      {FMT_TRAILING_ZEROS, 3, 1},  {FMT_THRESHOLD, 12, 12},    {FMT_MIXED_NUMBERS, 1, 1},
  };
  for (const Case& c : cases) {
    uint32_t word = 0xFFFFFFFF;
    pack_format_field(&word, c.value, c.field);
    int got = -1;
    unpack_format_field(word, &got, c.field);
    EXPECT_EQ(got, c.stored) << "field " << c.field;
  }
  for (const auto& [letter, want] : {std::pair{'X', 'd'}, {'h', 'h'}, {'B', 'b'}, {'o', 'o'}}) {
    uint32_t word = 0;
    pack_format_field(&word, letter, FMT_RADIX);
    char got = 0;
    unpack_radix_letter(word, &got, 0);
    EXPECT_EQ(got, want);
  }
}

TEST_F(NumericalFormatTest, ZeroWordReadsAsOneAndUnknownFieldsAreUntouched) {
  int v = -1;
  unpack_format_field(0, &v, FMT_PRECISION);
  EXPECT_EQ(v, 1);
  char r = 0;
  unpack_radix_letter(0, &r, 0);
  EXPECT_EQ(r, 'b');
  unpack_radix_letter(0, &r, 1);
  EXPECT_EQ(r, 'b');
  for (const int field : {4, 5, 6, 15, -1}) {
    v = 42;
    unpack_format_field(0x12345678, &v, field);
    EXPECT_EQ(v, 42);
  }
}

TEST_F(NumericalFormatTest, WordRoundTripsAllTwelveSettings) {
  uint32_t word = 0;
  pack_format_word(&word, {.radix = 'o',
                           .complex_tol = 40,
                           .threshold = 9,
                           .display_precision = 11,
                           .trailing_zeros = 1,
                           .view_as_matrix = 2,
                           .expand_nested = 1,
                           .format_units = 0,
                           .reduce_units = 1,
                           .notation = 6,
                           .use_mixed_numbers = 1,
                           .fraction_precision = 14});
  EXPECT_EQ(word & 0x80000000u, 0u);
  set_imaginary_unit_letter('j');
  NumericalFormat f;
  f.SetZeroTol(33);
  f.SetDimChar('x');
  f.SetFormat(word);
  EXPECT_EQ(f.GetRadix(), 'o');
  EXPECT_EQ(f.GetComplexTol(), 40u);
  EXPECT_EQ(f.GetThreshold(), 9u);
  EXPECT_EQ(f.GetDisplayPrecision(), 11u);
  EXPECT_EQ(f.GetTrailingZeros(), 1u);
  EXPECT_EQ(f.GetViewAsMatrix(), 2u);
  EXPECT_EQ(f.GetExpandNested(), 1);
  EXPECT_EQ(f.GetFormatUnits(), 0);
  EXPECT_EQ(f.GetReduceUnits(), 1);
  EXPECT_EQ(f.GetNotation(), 6);
  EXPECT_EQ(f.GetUseMixedNumbers(), 1);
  EXPECT_EQ(f.GetFractionPrecision(), 14u);
  EXPECT_EQ(f.GetImaginary(), 'j');
  EXPECT_EQ(f.GetZeroTol(), 33u);
  EXPECT_EQ(f.GetDimChar(), 'x');
  EXPECT_EQ(pack_numerical_format(f), word);
  set_fraction_defaults(&word);
  int mixed = -1, fp = -1;
  unpack_format_field(word, &mixed, FMT_MIXED_NUMBERS);
  unpack_format_field(word, &fp, FMT_FRACTION_PRECISION);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(fp, 12);
}

TEST_F(NumericalFormatTest, GlobalTextsOfEachFieldCount) {
  struct Case {
    const char* text;
    int fields;
    char radix;
    uint32_t precision, trailing_zeros, view_as_matrix;
    const char* name0;
    const char* name4;
  };
  set_reading_configuration(true);
  const Case cases[] = {
      // 6: the format only; trailing zeros off and matrix display 1; names unchanged
      {"h 12 j 5 9 7", 6, 'h', 7, 0, 1, "mass", "temperature"},
      // 8: read again as the layout without names
      {"o 12 j 5 9 7 1 2", 8, 'o', 7, 1, 2, "mass", "temperature"},
      // 10: four names; the fifth becomes the default while the configuration is read
      {"b 12 j 5 9 7 M L T Q", 10, 'b', 7, 0, 1, "M", "temperature"},
      // 12 and 13: five names and trailing zeros; a missing or bad matrix value becomes 1
      {"d 12 j 5 9 4 M L T Q K 1", 12, 'd', 4, 1, 1, "M", "K"},
      {"d 12 j 5 9 4 M L T Q K 1 9", 13, 'd', 4, 1, 1, "mass", "temperature"},
  };
  for (const Case& c : cases) {
    NumericalFormat f;
    f.SetTrailingZeros(1);
    f.SetNotation(5);
    f.SetUseMixedNumbers(1);
    dim_format dims;
    EXPECT_EQ(f.SetGlobalNumericalFormat(c.text, &dims), c.fields) << c.text;
    EXPECT_EQ(f.GetRadix(), c.radix) << c.text;
    EXPECT_EQ(f.GetComplexTol(), 12u);
    EXPECT_EQ(f.GetImaginary(), 'j');
    EXPECT_EQ(f.GetDimChar(), 'j');
    EXPECT_EQ(imaginary_unit_letter(), 'j');
    EXPECT_EQ(f.GetThreshold(), 5u);
    EXPECT_EQ(f.GetZeroTol(), 9u);
    EXPECT_EQ(f.GetDisplayPrecision(), c.precision) << c.text;
    EXPECT_EQ(f.GetTrailingZeros(), c.trailing_zeros) << c.text;
    EXPECT_EQ(f.GetViewAsMatrix(), c.view_as_matrix) << c.text;
    EXPECT_EQ(f.GetNotation(), 5);  // kept
    EXPECT_EQ(f.GetUseMixedNumbers(), 0);
    EXPECT_STREQ(dims.get_dimension_name(0), c.name0) << c.text;
    EXPECT_STREQ(dims.get_dimension_name(4), c.name4) << c.text;
  }
}

TEST_F(NumericalFormatTest, ShortGlobalTextsKeepTheCurrentValues) {
  NumericalFormat f;
  f.SetComplexTol(20);
  f.SetThreshold(7);
  f.SetDimChar('j');
  EXPECT_EQ(f.SetGlobalNumericalFormat("h", nullptr), 1);
  EXPECT_EQ(f.GetRadix(), 'h');
  EXPECT_EQ(f.GetComplexTol(), 20u);
  EXPECT_EQ(f.GetThreshold(), 7u);
  EXPECT_EQ(f.GetImaginary(), 'j');
  // Out-of-range numbers are brought into their fields.
  EXPECT_EQ(f.SetGlobalNumericalFormat("d 99 i -5 1000 99999999999", nullptr), 6);
  EXPECT_EQ(f.GetComplexTol(), 63u);
  EXPECT_EQ(f.GetThreshold(), 0u);
  EXPECT_EQ(f.GetZeroTol(), 63u);
  EXPECT_EQ(f.GetDisplayPrecision(), 15u);
}

TEST_F(NumericalFormatTest, LocalTextTakesTheWholeCommand) {
  int n = 0;
  const uint32_t word = parse_local_format(" LOCAL h 20 4 6 1 2", 0, &n);
  EXPECT_EQ(n, 6);
  NumericalFormat f;
  f.SetFormat(word);
  EXPECT_EQ(f.GetRadix(), 'h');
  EXPECT_EQ(f.GetComplexTol(), 20u);
  EXPECT_EQ(f.GetThreshold(), 4u);
  EXPECT_EQ(f.GetDisplayPrecision(), 6u);
  EXPECT_EQ(f.GetTrailingZeros(), 1u);
  EXPECT_EQ(f.GetViewAsMatrix(), 2u);
  EXPECT_EQ(f.GetFractionPrecision(), 12u);
  // A short text keeps the region's current settings.
  const uint32_t again = parse_local_format(" LOCAL o", word, &n);
  EXPECT_EQ(n, 1);
  f.SetFormat(again);
  EXPECT_EQ(f.GetRadix(), 'o');
  EXPECT_EQ(f.GetDisplayPrecision(), 6u);
  // Numbers below a field's range read as its smallest value.
  f.SetFormat(parse_local_format(" LOCAL d -5 -1 -9", word, &n));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(f.GetComplexTol(), 0u);
  EXPECT_EQ(f.GetThreshold(), 0u);
  EXPECT_EQ(f.GetDisplayPrecision(), 0u);
}

TEST_F(NumericalFormatTest, GlobalFormatCopySetsTheImaginaryLetter) {
  NumericalFormat a, b;
  a.SetImaginary('j');
  a.SetDisplayPrecision(9);
  b.SetGlobalNumericalFormat(a);
  EXPECT_EQ(b, a);
  EXPECT_EQ(imaginary_unit_letter(), 'j');
}

TEST(DimFormat, NamesAndTheirTexts) {
  dim_format d;
  EXPECT_STREQ(d.get_dimension_name(0), Msg("MUNIT"));
  EXPECT_STREQ(d.get_dimension_name(6), Msg("SUNIT"));
  d.set_dimension_name(7, "x");
  d.set_dimension_name(2, "");
  EXPECT_STREQ(d.get_dimension_name(7), "");
  EXPECT_STREQ(d.get_dimension_name(2), Msg("TUNIT"));
  d.set_dimension_name(1, std::string(60, 'a').c_str());
  EXPECT_EQ(std::string(d.get_dimension_name(1)), std::string(40, 'a'));
  char buffer[300];
  d.get_current_si_dimension_names(buffer, sizeof buffer);
  dim_format e;
  e.set_si_dimension_names_cmd(buffer);
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(e.get_dimension_name(i), d.get_dimension_name(i));
  // Outside the configuration reader, names a text does not hold stay; inside it the later
  // ones take their defaults.
  e.set_dimension_names_cmd("Mass Length");
  EXPECT_STREQ(e.get_dimension_name(0), "Mass");
  EXPECT_STREQ(e.get_dimension_name(2), d.get_dimension_name(2));
  e.set_dimension_name(4, "Heat");
  set_reading_configuration(true);
  e.set_dimension_names_cmd("Mass Length T Q");
  EXPECT_STREQ(e.get_dimension_name(4), Msg("XUNIT"));
  e.set_si_dimension_names_cmd("");
  EXPECT_STREQ(e.get_dimension_name(5), Msg("LMUNIT"));
  EXPECT_STREQ(e.get_dimension_name(6), Msg("SUNIT"));
  set_reading_configuration(false);
  char small[8];
  d.get_current_dimension_names(small, sizeof small);
  EXPECT_EQ(std::string(small), "mass aa");
}

TEST(MessageLayout, ScansAndFormatsWithWidths) {
  char c = 'z', word[6] = "keep";
  int i = 7;
  const LayoutField f[] = {LayoutField::letter(&c), LayoutField::of(&i), LayoutField::of(word)};
  EXPECT_EQ(scan_layout("%c %d %5s", "q -12 abcdefgh", f), 3);
  EXPECT_EQ(c, 'q');
  EXPECT_EQ(i, -12);
  EXPECT_STREQ(word, "abcde");
  EXPECT_EQ(format_layout("<%c|%d|%5s>", f), "<q|-12|abcde>");
  // A width the buffer cannot hold, a missing width or a wrong kind stop the scan.
  EXPECT_EQ(scan_layout("%c %d %9s", "a 1 b", f), 2);
  EXPECT_EQ(scan_layout("%c %d %s", "a 1 b", f), 2);
  EXPECT_EQ(scan_layout("%d", "5", f), 0);
  EXPECT_EQ(scan_layout("X%c", "Y", f), 0);
  EXPECT_EQ(scan_layout("%c %d", "a 99999999999", f), 2);
  EXPECT_EQ(i, 2147483647);
  EXPECT_EQ(scan_layout(nullptr, "a", f), 0);
  EXPECT_EQ(format_layout("%c %d %5s %d", f), "a 2147483647 abcde ");
}

TEST_F(NumericalFormatTest, PackedFormatBringsEachSettingIntoItsField) {
  NumericalFormat f;
  f.SetComplexTol(0xFFFFFFFFu);  // no wrap to a negative number
  f.SetFractionPrecision(0x80000000u);
  f.SetThreshold(16);
  f.SetViewAsMatrix(7);
  f.SetExpandNested(-1);
  f.SetReduceUnits(5);
  f.SetNotation(200);
  f.SetUseMixedNumbers(-3);
  NumericalFormat back;
  back.SetFormat(pack_numerical_format(f));
  EXPECT_EQ(back.GetComplexTol(), 63u);
  EXPECT_EQ(back.GetFractionPrecision(), 15u);
  EXPECT_EQ(back.GetThreshold(), 15u);
  EXPECT_EQ(back.GetViewAsMatrix(), 2u);
  EXPECT_EQ(back.GetExpandNested(), 0);
  EXPECT_EQ(back.GetReduceUnits(), 1);
  EXPECT_EQ(back.GetNotation(), 7);
  EXPECT_EQ(back.GetUseMixedNumbers(), 0);
}

TEST_F(NumericalFormatTest, LocalTextResetsTheSettingsItDoesNotHold) {
  uint32_t current = 0;
  pack_format_word(&current, {.radix = 'b', .complex_tol = 5, .expand_nested = 1, .format_units = 1,
                              .reduce_units = 1, .notation = 4, .use_mixed_numbers = 1, .fraction_precision = 3});
  NumericalFormat f;
  f.SetFormat(parse_local_format(" LOCAL h", current));
  EXPECT_EQ(f.GetRadix(), 'h');
  EXPECT_EQ(f.GetComplexTol(), 5u);
  EXPECT_EQ(f.GetThreshold(), 3u);
  EXPECT_EQ(f.GetExpandNested(), 0);
  EXPECT_EQ(f.GetFormatUnits(), 0);
  EXPECT_EQ(f.GetReduceUnits(), 0);
  EXPECT_EQ(f.GetNotation(), 0);
  EXPECT_EQ(f.GetUseMixedNumbers(), 0);
  EXPECT_EQ(f.GetFractionPrecision(), 12u);
}
