#include "sheetdialogs/math_options_model.h"

#include <cctype>
#include <cstdio>

#include "display/dim_format.h"
#include "docfile/document_body.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"
#include "sheetdialogs/result_format_model.h"
#include "values/engine_server.h"

namespace math_options_model_file {

constexpr long kMultiplicationCodes[] = {1, 4, 7, 6, 5, 3, 2};
constexpr int32_t kUnitSystems[] = {4, 1, 2, 3, 0};

std::string real_range_prompt(double low, double high) {
  char text[96];
  std::snprintf(text, sizeof text, "Please enter a number between %g and %g.", low, high);
  return text;
}

}  // namespace math_options_model_file

namespace mom = math_options_model_file;

std::string BuiltInVariables::validate() const {
  if (!(tol >= 0 && tol <= 1)) return mom::real_range_prompt(0, 1);
  if (!(ctol >= 0 && ctol <= 1)) return mom::real_range_prompt(0, 1);
  if (origin < -16000000 || origin > 16000000) return integer_range_prompt(-16000000, 16000000);
  if (prn_col_width < 1 || prn_col_width > 132) return integer_range_prompt(1, 132);
  if (prn_precision < 1 || prn_precision > 16) return integer_range_prompt(1, 16);
  if (seed < 1) return integer_range_prompt(1, 2147483647);
  return {};
}

long multiplication_code(int position) {
  return position >= 0 && position < 7 ? mom::kMultiplicationCodes[position] : 1;
}

int multiplication_position(long code) {
  if (code < 2 || code > 7) return 0;
  for (int p = 0; p < 7; ++p)
    if (mom::kMultiplicationCodes[p] == code) return p;
  return 0;
}

int32_t unit_system_of_position(int position) {
  return position >= 0 && position < 5 ? mom::kUnitSystems[position] : 0;
}

int unit_system_position(int32_t system) {
  for (int p = 0; p < 5; ++p)
    if (mom::kUnitSystems[p] == system) return p;
  return 4;
}

std::string cleaned_dimension_name(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

MathOptionsModel::MathOptionsModel(docDocument& doc) : doc_(doc) {
  if (const ts::ComPtr<IBuiltIn> b = engine_builtins(doc.engine())) {
    engine_values_ = true;
    b->get_TOL(&variables.tol);
    b->get_CTOL(&variables.ctol);
    b->get_ORIGIN(&variables.origin);
    b->get_PRNCOLWIDTH(&variables.prn_col_width);
    b->get_PRNPRECISION(&variables.prn_precision);
    b->get_Seed(&variables.seed);
    if (variables.seed == 0) variables.seed = 1;
    int32_t system = 0;
    b->get_UnitSystem(&system);
    unit_system = unit_system_position(system);
  } else {
    unit_system = unit_system_position(0);
  }
  automatic = !doc.get_inhibit();
  optimize = doc.Optimize();
  strict = doc.check_stability();
  exact_equality = ::exact_equality(doc);
  engine_generation = doc.ce_version() == 9 ? 1 : 0;
  display = {multiplication_position(doc.MultStyle()), doc.PartialDerivative(), doc.DefineIsEquals(),
             doc.GlobeqIsEquals(), doc.LocalDefineIsEquals(), doc.ConstraintIsEquals(),
             doc.SmallLiteralSubscript()};
  const dim_format& dims = doc.settings().dims;
  display_dimensions = dims.get_display_dim() != 0;
  for (int i = 0; i < kBaseDimensions; ++i) {
    const char* name = dims.get_dimension_name(i);
    dimension_names[i] = name != nullptr ? name : "";
  }
}

std::string MathOptionsModel::ok() {
  std::string problem = validate();
  if (!problem.empty()) return problem;
  if (const ts::ComPtr<IBuiltIn> b = engine_builtins(doc_.engine())) {
    b->put_TOL(variables.tol);
    b->put_CTOL(variables.ctol);
    b->put_ORIGIN(variables.origin);
    b->put_PRNCOLWIDTH(variables.prn_col_width);
    b->put_PRNPRECISION(variables.prn_precision);
    b->put_Seed(variables.seed);
    int32_t system = 0;
    b->get_UnitSystem(&system);
    if (unit_system_of_position(unit_system) != system) b->put_UnitSystem(unit_system_of_position(unit_system));
    doc_.document_changed(1);
  }
  if (optimize != doc_.Optimize()) {
    doc_.Optimize(optimize);
    doc_.document_changed(1);
    doc_.force_region_update(nullptr);
  }
  if (automatic && doc_.get_inhibit()) {
    doc_.tsAUTOMATIC_CMD();
    doc_.document_changed(1);
  } else if (!automatic && !doc_.get_inhibit()) {
    doc_.tsMANUAL_CMD();
  }
  if (strict != doc_.check_stability()) {
    doc_.check_stability(strict);
    doc_.force_region_update(nullptr);
  }
  if (exact_equality != ::exact_equality(doc_)) {
    set_exact_equality(doc_, exact_equality);
    doc_.document_changed(1);
    doc_.force_region_update(nullptr);
  }
  const unsigned long version = engine_generation == 1 ? 9 : 10;
  if (version != doc_.ce_version() && !docDocument::engine_switch_under_way()) {
    doc_.switch_compute_engine(version);
    doc_.document_changed(1);
  }
  doc_.MultStyle(multiplication_code(display.multiplication));
  doc_.PartialDerivative(display.partial_derivative);
  doc_.DefineIsEquals(display.define_is_equals);
  doc_.GlobeqIsEquals(display.global_is_equals);
  doc_.LocalDefineIsEquals(display.local_define_is_equals);
  doc_.ConstraintIsEquals(display.constraint_is_equals);
  doc_.SmallLiteralSubscript(display.small_literal_subscript);
  dim_format& dims = doc_.settings().dims;
  for (int i = 0; i < kBaseDimensions; ++i) {
    const std::string name = cleaned_dimension_name(dimension_names[i]);
    if (!name.empty()) dims.set_dimension_name(i, name.c_str());
  }
  dims.set_display_dim(display_dimensions ? 1 : 0);
  doc_.document_changed(1);
  doc_.invalidate_all_regions();
  doc_.UpdateAllViews(HINT_RESULTS);
  return {};
}
