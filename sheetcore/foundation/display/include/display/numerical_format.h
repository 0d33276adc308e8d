// The number format of results: the fifteen settings of a document's global format, the packed
// 32-bit local format word of a math region, and the process-wide imaginary-unit letter.
#pragma once

#include <cstdint>

class dim_format;

// The twelve settings a local word packs, with a format's defaults.
struct format_word_fields {
  char radix = 'd';
  uint32_t complex_tol = 10;
  uint32_t threshold = 3;
  uint32_t display_precision = 3;
  uint32_t trailing_zeros = 0;
  uint32_t view_as_matrix = 0;
  int expand_nested = 0;
  int format_units = 0;
  int reduce_units = 0;
  uint16_t notation = 0;
  int use_mixed_numbers = 0;
  uint32_t fraction_precision = 12;

  bool operator==(const format_word_fields&) const = default;
};

class NumericalFormat {
 public:
  NumericalFormat() = default;

  char GetRadix() const { return word_.radix; }
  void SetRadix(char v) { word_.radix = v; }
  char GetImaginary() const { return imaginary; }
  void SetImaginary(char v) { imaginary = v; }
  uint32_t GetThreshold() const { return word_.threshold; }
  void SetThreshold(uint32_t v) { word_.threshold = v; }
  uint32_t GetZeroTol() const { return zero_tol; }
  void SetZeroTol(uint32_t v) { zero_tol = v; }
  uint32_t GetComplexTol() const { return word_.complex_tol; }
  void SetComplexTol(uint32_t v) { word_.complex_tol = v; }
  uint32_t GetDisplayPrecision() const { return word_.display_precision; }
  void SetDisplayPrecision(uint32_t v) { word_.display_precision = v; }
  uint32_t GetTrailingZeros() const { return word_.trailing_zeros; }
  void SetTrailingZeros(uint32_t v) { word_.trailing_zeros = v; }
  char GetDimChar() const { return dim_char; }
  void SetDimChar(char v) { dim_char = v; }
  uint32_t GetViewAsMatrix() const { return word_.view_as_matrix; }
  void SetViewAsMatrix(uint32_t v) { word_.view_as_matrix = v; }
  int GetExpandNested() const { return word_.expand_nested; }
  void SetExpandNested(int v) { word_.expand_nested = v; }
  int GetFormatUnits() const { return word_.format_units; }
  void SetFormatUnits(int v) { word_.format_units = v; }
  int GetReduceUnits() const { return word_.reduce_units; }
  void SetReduceUnits(int v) { word_.reduce_units = v; }
  uint16_t GetNotation() const { return word_.notation; }
  void SetNotation(uint16_t v) { word_.notation = v; }
  int GetUseMixedNumbers() const { return word_.use_mixed_numbers; }
  void SetUseMixedNumbers(int v) { word_.use_mixed_numbers = v; }
  uint32_t GetFractionPrecision() const { return word_.fraction_precision; }
  void SetFractionPrecision(uint32_t v) { word_.fraction_precision = v; }

  // The twelve packed settings from a local word; the imaginary letter from the process-wide
  // one; zero_tol and dim_char unchanged.
  void SetFormat(uint32_t word);
  // Copies all fifteen fields and makes `other`'s imaginary letter the process-wide one.
  void SetGlobalNumericalFormat(const NumericalFormat& other);
  // Reads the configuration text of a global format (layouts "globalFormDimStr" and
  // "globalFormStr"); fields the text does not hold keep their values. With 10, 12 or 15
  // fields the dimension names go to `dims` (when given). Answers the number of fields read.
  int SetGlobalNumericalFormat(const char* text, dim_format* dims);

  bool operator==(const NumericalFormat&) const = default;

 private:
  friend uint32_t pack_numerical_format(const NumericalFormat& f);

  format_word_fields word_;
  char imaginary = 'i';
  uint32_t zero_tol = 15;
  char dim_char = 'i';
};

// The process-wide imaginary-unit letter shared by all math regions ('i' after a reset).
char imaginary_unit_letter();
void set_imaginary_unit_letter(char c);
void reset_imaginary_unit_letter();

// Field numbers of the packed word (4, 5 and 6 do not exist).
enum format_field : int {
  FMT_RADIX = 0, FMT_PRECISION = 1, FMT_THRESHOLD = 2, FMT_COMPLEX_TOL = 3,
  FMT_TRAILING_ZEROS = 7, FMT_VIEW_AS_MATRIX = 8, FMT_EXPAND_NESTED = 9, FMT_FORMAT_UNITS = 10,
  FMT_REDUCE_UNITS = 11, FMT_NOTATION = 12, FMT_MIXED_NUMBERS = 13, FMT_FRACTION_PRECISION = 14,
};

int clamp_int(int value, int low, int high);
// 0 'b', 1 anything else (decimal), 2 'o', 3 'h', in either case.
int radix_letter_code(char letter);
// A zero word reads as the word 1; field 0 gives the radix letter from "bdoh"; an unknown
// field leaves `value` as it is.
void unpack_format_field(uint32_t word, int* value, int field);
void unpack_radix_letter(uint32_t word, char* letter, int mode);
// Clamps the value into the field (field 0 takes a radix letter) and stores it.
void pack_format_field(uint32_t* word, int value, int field);

format_word_fields unpack_format_word(uint32_t word);
void pack_format_word(uint32_t* word, const format_word_fields& fields);
void set_fraction_defaults(uint32_t* word);

// The twelve packed settings of a format as a word, and a region's local text form
// (layout "localFormStr", the whole command beginning with " LOCAL ") as a word; `fields`
// receives the number of fields read.
uint32_t pack_numerical_format(const NumericalFormat& f);
uint32_t parse_local_format(const char* text, uint32_t current_word, int* fields = nullptr);
