// The result format sheet without widgets: notation and precision, display options, unit
// display and tolerances of a worksheet's result format, or of one math region's own format
// when the cursor is in an evaluation; validation with the range prompts; applying makes the
// edited format the region's or the worksheet's and shows the answers in it again.
#pragma once

#include <cstdint>
#include <string>

#include "display/numerical_format.h"

class docDocument;
class eqRegion;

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

// Makes `format` the worksheet's result format, rebuilds every answer shown in it and tells the
// controls hosted in its equations (a table shows its numbers in it).
void apply_result_format(docDocument& doc, const NumericalFormat& format);

// The math region at the cursor whose evaluation shows an answer, or null.
eqRegion* result_format_region(docDocument& doc);
// Makes the packed settings of `format` the region's own result format and shows its answer
// again (the imaginary letter and the zero tolerance stay the worksheet's).
void apply_region_result_format(docDocument& doc, eqRegion& region, const NumericalFormat& format);

// The sheet over a worksheet: starts from the result format of the math region at the cursor,
// else from the worksheet's. OK validates and applies to where it started from; in a math
// region the sheet also offers to make the edited format the worksheet's default.
class ResultFormatSheet {
 public:
  explicit ResultFormatSheet(docDocument& doc);
  ResultFormatModel& model() { return model_; }
  // Whether the sheet edits a math region's own format (the imaginary letter and the zero
  // tolerance are the worksheet's there and cannot be edited).
  bool for_region() const { return region_ != nullptr; }
  // Empty and applied, or the prompt (nothing applied).
  std::string ok();
  // In a math region: the edited format as the worksheet's default; empty and applied, or the
  // prompt. Outside math regions it is OK.
  std::string set_as_default();

 private:
  docDocument& doc_;
  eqRegion* region_;
  ResultFormatModel model_;
};
