// The math options sheet without widgets: the engine's built-in variables, calculation mode,
// engine generation, operator display, unit system and base dimension names of one worksheet.
// Loaded from the worksheet and its engine; OK validates every page, then writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class docDocument;

struct BuiltInVariables {
  double tol = 0.001;
  double ctol = 0.001;
  int32_t origin = 0;
  int32_t prn_col_width = 8;
  int32_t prn_precision = 4;
  int32_t seed = 1;

  // Empty when every value is in range, else the prompt for the first that is not.
  std::string validate() const;
};

struct OperatorDisplay {
  int multiplication = 0;  // list position
  bool partial_derivative = false;
  bool define_is_equals = false;
  bool global_is_equals = false;
  bool local_define_is_equals = false;
  bool constraint_is_equals = false;
  bool small_literal_subscript = false;
};

// The multiplication display code of a list position and back (a code outside 2 to 7 shows
// position 0).
long multiplication_code(int position);
int multiplication_position(long code);

// Unit system list positions: 0 SI, 1 MKS, 2 CGS, 3 US customary, 4 none.
int32_t unit_system_of_position(int position);
int unit_system_position(int32_t system);

// A typed base dimension name as stored: blanks at the ends and inside removed; empty when
// nothing is left (the old name stays).
std::string cleaned_dimension_name(const std::string& text);

class MathOptionsModel {
 public:
  static constexpr int kBaseDimensions = 7;

  explicit MathOptionsModel(docDocument& doc);

  BuiltInVariables variables;
  bool automatic = true;
  bool optimize = false;
  bool strict = false;
  bool exact_equality = false;  // the engine compares values exactly
  int engine_generation = 0;  // 0 the engine of version 10, 1 the legacy engine of version 9
  OperatorDisplay display;
  int unit_system = 0;  // list position
  bool display_dimensions = false;
  std::array<std::string, kBaseDimensions> dimension_names;

  // Whether the worksheet's engine answers for its built-in variables.
  bool has_engine_values() const { return engine_values_; }
  // The defaults button: the controls' values, not yet applied.
  void restore_variable_defaults() { variables = BuiltInVariables{}; }
  // The SI dimension page stands in for the generic one.
  bool si_dimension_page() const { return unit_system == 0; }

  std::string validate() const { return variables.validate(); }
  // Writes every page; the prompt when a value is refused (then nothing is written).
  std::string ok();

 private:
  docDocument& doc_;
  bool engine_values_ = false;
};
