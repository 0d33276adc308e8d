// The number format of a table's cells and the texts of one cell: the display record (mantissa,
// power and base of each part), the measuring text and the plain decimal edit text.
#pragma once

#include <cstdint>
#include <string>

struct GridNumFormat {
  char radix = 'd';
  char imaginary = 'i';
  uint32_t threshold = 5;
  uint32_t zerotol = 15;
  uint32_t complextol = 10;
  uint32_t dspprecision = 4;
  uint32_t trailzero = 0;
  char DimChar = 'x';
  uint32_t ViewAsMatrix = 1;
  bool ExpandNested = false;
  bool FormatUnits = true;
  bool ReduceUnits = false;
  uint16_t notation = 0;  // 6: fractions
  bool MixedNum = false;
  uint32_t FPrecision = 5;
};

// The texts one number is drawn from; cleared before every use.
struct GridCellRecord {
  std::string mantissa, exponent, base;
  std::string imag_mantissa, imag_exponent, imag_base;
  char imag_unit = 0;  // the format's letter when an imaginary part shows

  void clear() { *this = GridCellRecord{}; }
  bool shows_record() const { return !mantissa.empty() || imag_unit != 0; }
};

// x >= 0 printed with `precision` decimals (fixed below the threshold, else with a power of
// ten); the decimal exponent the caller appends is returned (0 in fixed notation). Trailing
// zeros go unless `trailing_zeros` asks to keep the displayed ones.
int format_decimal_text(double x, uint32_t precision, uint32_t threshold, bool trailing_zeros,
                        std::string& text);
// |x|, with a magnitude below 10^-zero_tolerance taken as 0, through format_decimal_text.
int format_edit_number(double x, uint32_t precision, uint32_t threshold, uint32_t zero_tolerance,
                       bool trailing_zeros, std::string& text);

// "-", the decimal text and "e<n>" when the exponent is not 0: the plain text of a real.
std::string edit_text_of_real(double x, const GridNumFormat& format);
// The edit text of a complex number: "2i", "3-1i", "0".
std::string edit_text_of_complex(double re, double im, const GridNumFormat& format);

// Continued-fraction approximation at a fraction precision (denominator limit 10^precision).
struct GridFraction {
  double whole = 0, numerator = 0, denominator = 1;
};
// |x| as a mixed (whole part, proper fraction) or improper fraction (whole part 0).
GridFraction grid_fraction(double x, uint32_t precision, bool mixed);
// "3/4", "1 1/2", "-3/2", "5" for x with its sign.
std::string fraction_text(double x, uint32_t precision, bool mixed);

// The display record of a real number, and of a complex one (with the coefficient 1 left out
// of the imaginary part).
void format_real_record(double x, const GridNumFormat& format, GridCellRecord& record);
void format_complex_record(double re, double im, const GridNumFormat& format, GridCellRecord& record);

// "<mantissa>[<base>.<exponent>][ +i.<imag mantissa>[<imag base>.<imag exponent>]]".
std::string measuring_text(const GridCellRecord& record);
// The composed texts drawn for a record: the real part (mantissa, middle dot, base and two
// blanks per exponent character) and the imaginary part (sign, mantissa, unit letter, ...).
std::string real_part_text(const GridCellRecord& record);
std::string imag_part_text(const GridCellRecord& record, bool real_shown);
