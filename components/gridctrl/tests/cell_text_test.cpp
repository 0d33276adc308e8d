// Cell texts: the decimal edit text, complex and fraction texts, the display record and the
// texts a cell shows and edits.
#include <gtest/gtest.h>

#include "grid_fixture.h"
#include "gridctrl/num_format.h"

namespace {

TEST(DecimalText, FixedBelowTheThresholdAndAPowerAtIt) {
  struct Case {
    double x;
    uint32_t precision, threshold;
    bool trailing;
    const char* text;
    int exponent;
  };
  const Case cases[] = {
      {1234.5, 4, 5, false, "1234.5", 0},  {123456, 4, 5, false, "1.2346", 5}, {0.5, 4, 5, false, "0.5", 0},
      {100, 4, 5, false, "100", 0},        {0.99999, 4, 5, false, "1", 0},     {99999.9, 4, 5, false, "1", 5},
      {0.5, 4, 5, true, "0.5000", 0},      {0, 4, 5, false, "0", 0},          {1.5e-7, 3, 5, false, "1.5", -7},
      {12.0, 0, 5, false, "12", 0},
  };
  for (const Case& c : cases) {
    std::string text;
    const int e = format_decimal_text(c.x, c.precision, c.threshold, c.trailing, text);
    EXPECT_EQ(text, c.text) << c.x;
    EXPECT_EQ(e, c.exponent) << c.x;
  }
}

TEST(DecimalText, EditNumberDropsWhatIsBelowTheZeroTolerance) {
  std::string text;
  EXPECT_EQ(format_edit_number(1e-20, 4, 5, 15, false, text), 0);
  EXPECT_EQ(text, "0");
  EXPECT_EQ(format_edit_number(-2.5, 4, 5, 15, false, text), 0);
  EXPECT_EQ(text, "2.5");  // the sign is the caller's
}

TEST(EditText, RealAndComplexNumbers) {
  const GridNumFormat f;
  EXPECT_EQ(edit_text_of_real(123456, f), "1.2346e5");
  EXPECT_EQ(edit_text_of_real(-0.25, f), "-0.25");
  struct Case {
    double re, im;
    const char* text;
  };
  const Case cases[] = {{0, 2, "2i"}, {3, -1, "3-1i"}, {0, 0, "0"}, {1.5, 2, "1.5+2i"}, {-1, -0.5, "-1-0.5i"}};
  for (const Case& c : cases) EXPECT_EQ(edit_text_of_complex(c.re, c.im, f), c.text);
}

TEST(FractionText, ProperImproperAndMixed) {
  struct Case {
    double x;
    bool mixed;
    const char* text;
  };
  const Case cases[] = {{0.5, false, "1/2"},    {-1.5, true, "-1 1/2"}, {-1.5, false, "-3/2"},
                        {0.75, true, "3/4"},    {5, true, "5"},         {-0.75, false, "-3/4"},
                        {1.0 / 3, false, "1/3"}, {2.25, true, "2 1/4"}};
  for (const Case& c : cases) EXPECT_EQ(fraction_text(c.x, 5, c.mixed), c.text) << c.x;
}

TEST(DisplayRecord, PowersAndImaginaryParts) {
  GridNumFormat f;
  GridCellRecord r;
  format_real_record(123456, f, r);
  EXPECT_EQ(r.mantissa, "1.2346");
  EXPECT_EQ(r.exponent, "5");
  EXPECT_EQ(r.base, "10");
  EXPECT_EQ(measuring_text(r), "1.234610.5");
  EXPECT_EQ(real_part_text(r), "1.2346\xB7" "10  ");

  format_complex_record(0, 1, f, r);
  EXPECT_EQ(r.mantissa, "");
  EXPECT_EQ(r.imag_unit, 'i');
  EXPECT_EQ(imag_part_text(r, false), "i");  // the coefficient 1 left out
  format_complex_record(2, -1, f, r);
  EXPECT_EQ(real_part_text(r) + imag_part_text(r, true), "2-i");
  format_complex_record(2, 0.5, f, r);
  EXPECT_EQ(real_part_text(r) + imag_part_text(r, true), "2+0.5i");
  // An imaginary part far below the real one is dropped.
  format_complex_record(2, 1e-12, f, r);
  EXPECT_EQ(r.imag_unit, 0);
  f.radix = 'h';
  format_real_record(255, f, r);
  EXPECT_EQ(r.mantissa, "0FFh");
}

class CellTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  CLWDataFactory factory;
  GridHolder grid;
};

TEST_F(CellTexts, StringsShowQuotedAndFractionsWhenTheFormatAsks) {
  CLWDataValue v;
  make_matrix(factory, v, {{0.5, -1.5, 1e20}, {0, 2, 3}});
  ASSERT_TRUE(v.SetString(1, 0, "abc"));
  grid->Show(v);
  GridCellRecord record;
  std::string text;
  ASSERT_TRUE(grid->FormatCell(1, 0, record, text));
  EXPECT_EQ(text, "\"abc\"");
  EXPECT_FALSE(record.shows_record());
  ASSERT_TRUE(grid->GetCellEditText(1, 0, text));
  EXPECT_EQ(text, "\"abc\"");

  grid->NumFormat.notation = 6;
  grid->FormatCell(0, 0, record, text);
  EXPECT_EQ(text, "1/2");
  grid->FormatCell(0, 1, record, text);
  EXPECT_EQ(text, "-3/2");
  grid->NumFormat.MixedNum = true;
  grid->FormatCell(0, 1, record, text);
  EXPECT_EQ(text, "-1 1/2");
  grid->GetCellEditText(0, 1, text);
  EXPECT_EQ(text, "-1 1/2");
  // 1e20 is shown as a fraction but edited as a decimal.
  grid->FormatCell(0, 2, record, text);
  EXPECT_EQ(text, "100000000000000000000");
  grid->GetCellEditText(0, 2, text);
  EXPECT_EQ(text, "1e20");
  // Outside the data, and without data, there is no text.
  EXPECT_FALSE(grid->GetCellEditText(2, 0, text));
  EXPECT_EQ(text, "");
}

TEST_F(CellTexts, ComplexValuesEditWithTheLetterI) {
  CLWDataValue v;
  ASSERT_TRUE(factory.CreateComplexMatrix(&v, 1, 2));
  GridCell cell;
  cell.re = 3, cell.im = -1;
  ASSERT_TRUE(grid_set_cell(v, 0, 0, cell));
  cell.re = 0, cell.im = 2;
  ASSERT_TRUE(grid_set_cell(v, 0, 1, cell));
  grid->NumFormat.imaginary = 'j';
  grid->Show(v);
  std::string text;
  grid->GetCellEditText(0, 0, text);
  EXPECT_EQ(text, "3-1i");
  grid->GetCellEditText(0, 1, text);
  EXPECT_EQ(text, "2i");
  GridCellRecord record;
  grid->FormatCell(0, 1, record, text);
  EXPECT_EQ(record.imag_unit, 'j');
  EXPECT_EQ(imag_part_text(record, !real_part_text(record).empty()), "2j");
}

// Records every text measured.
class RecordingMeasure final : public GridTextMeasure {
 public:
  LWSize extent(const GridFont& font, std::string_view text) const override {
    seen.emplace_back(text);
    return fixed_pitch_measure().extent(font, text);
  }
  mutable std::vector<std::string> seen;
};

TEST_F(CellTexts, TheSampleSizeComesFromThresholdAndPrecision) {
  RecordingMeasure measure;
  grid->set_text_measure(&measure);
  measure.seen.clear();
  const LWSize s = grid->sample_size();
  ASSERT_EQ(measure.seen.size(), 2u);
  EXPECT_EQ(measure.seen[0], "-00000.0000");
  EXPECT_EQ(measure.seen[1], "-0.0000e+000");
  // The wider sample plus a quarter; the height plus a third.
  const LWSize wide = fixed_pitch_measure().extent(grid->main_font(), "-0.0000e+000");
  EXPECT_EQ(s.cx, wide.cx + wide.cx / 4);
  EXPECT_EQ(s.cy, wide.cy + wide.cy / 3);
  grid->set_shows_complex(true);
  measure.seen.clear();
  grid->sample_size();
  EXPECT_EQ(measure.seen[0], "-0.00000.0000+0.00000.0000i");
  grid->set_text_measure(nullptr);
}

TEST_F(CellTexts, MeasuredCellsGrowWithTheWidestCell) {
  CLWDataValue v;
  make_matrix(factory, v, {{1, 2}, {3, 4}});
  grid->Show(v);
  const int32_t narrow = grid->cell_width();
  CLWDataValue wide;
  make_matrix(factory, wide, {{1, 2}, {3, 4}});
  ASSERT_TRUE(wide.SetString(0, 0, "a rather long text in one cell"));
  grid->Show(wide);
  EXPECT_GT(grid->cell_width(), narrow);
  const LWSize text = fixed_pitch_measure().extent(grid->main_font(), "\"a rather long text in one cell\"  ");
  EXPECT_EQ(grid->cell_width(), text.cx + 10);
}

}  // namespace
