// The result format sheet without widgets: notation and precision, display options, unit
// display and tolerances of a worksheet's result format; validation with the range prompts;
// applying makes the edited format the worksheet's and shows every answer in it again.
#pragma once

#include <cstdint>
#include <string>

#include "display/numerical_format.h"

class docDocument;

struct ResultFormatModel {
  static constexpr int kMaxDigits = 15, kMaxComplexTol = 63, kMaxZeroTol = 307;

  // Number format page: kinds 0 general, 1 decimal, 2 scientific, 3 engineering, 4 fraction.
  int kind = 0;
  bool fixed_variant = false;   // kind 0: notation 7
  bool alt_variant = false;     // kinds 2 and 3: notations 3 and 5
  int display_precision = 3;
  int fraction_precision = 12;
  int threshold = 3;
  bool trailing_zeros = false;
  bool mixed_numbers = false;
  // Display options page: radix 0 decimal, 1 binary, 2 octal, 3 hexadecimal (-1 none);
  // imaginary 0 'i', 1 'j'.
  int radix = 0;
  int imaginary = 0;
  int view_as_matrix = 0;
  bool expand_nested = false;
  // Unit display page.
  bool format_units = false;
  bool simplify_units = false;
  // Tolerance page.
  int complex_tol = 10;
  int zero_tol = 15;

  void load(const NumericalFormat& format);
  // The notation code of the kind and its variant check.
  uint16_t notation() const;
  // The radix applies to general and decimal notation only.
  bool radix_enabled() const { return notation() <= 1; }
  // The precision edit stands for the fraction precision in kind 4.
  bool precision_is_fraction() const { return kind == 4; }
  // The page shown when the radix list is disabled resets it to decimal.
  void show_display_options();
  // Expand nested arrays applies unless the matrix display is a table (position 2).
  bool expand_enabled() const { return view_as_matrix != 2; }

  // Empty when every field is in range, else the prompt for the first one that is not.
  std::string validate() const;
  // The fields put into a copy of `base`.
  NumericalFormat applied_to(NumericalFormat base) const;
};

// The prompt of a range check: "Please enter an integer between low and high."
std::string integer_range_prompt(int low, int high);

// Makes `format` the worksheet's result format and rebuilds every answer shown in it.
void apply_result_format(docDocument& doc, const NumericalFormat& format);

// The sheet over a worksheet: starts from its result format; OK validates and applies.
class ResultFormatSheet {
 public:
  explicit ResultFormatSheet(docDocument& doc);
  ResultFormatModel& model() { return model_; }
  // Empty and applied, or the prompt (nothing applied).
  std::string ok();

 private:
  docDocument& doc_;
  ResultFormatModel model_;
};
