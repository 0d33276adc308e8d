#include "sheetcore/worksheet_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/units_class.h"
#include "platform/variant.h"
#include "sheetcore/document.h"
#include "values/records.h"
#include "values/views.h"
#include "valuehelpers/variant_values.h"

namespace {

bool is_value_record(const sAnyval* v, BaseType kind) { return v != nullptr && !is_pseudo_pointer(v) && v->type == kind; }

// The worksheet's error for a number no calculation holds, else null.
const char* nonfinite_error(double x) {
  if (std::isnan(x)) return "floating point error";
  if (std::isinf(x)) return "overflow";
  return nullptr;
}

// The worksheet's error for the first number of the value that no calculation holds, else null.
const char* nonfinite_in(const sAnyval* v) {
  if (is_value_record(v, Num)) {
    const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
    if (const char* e = nonfinite_error(z.rp)) return e;
    return nonfinite_error(z.ip);
  }
  if (!is_value_record(v, Mat)) return nullptr;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const int64_t rows = m->data.dims[0], cols = m->data.dims[1];
  for (const double* plane : {m->data.rvp, m->data.ivp}) {
    if (plane == nullptr || (m->_flags & MATRIX_HAS_EMBEDDED) != 0) continue;
    for (int64_t j = 0; j < cols; ++j)
      for (int64_t i = 0; i < rows; ++i)
        if (const char* e = nonfinite_error(plane[i + j * m->_anr])) return e;
  }
  return nullptr;
}

std::string unit_power_text(double e) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", e);
  return text;
}

// The engine's name of the SI base unit of dimension `d`.
std::string base_unit_name(int d) {
  static constexpr const char* kBaseNames[9] = {"m", "kg", "s", "A", "K", "cd", "mol", "?", "?"};
  std::string name;
  try {
    if (units_class* units = units_class_instance()) name = units->name_for_unit(d, 4);
  } catch (const units_class_error&) {
  }
  return name.empty() ? kBaseNames[d] : name;
}

// The unit in SI base units, in the engine's names for them.
std::string si_unit_text(const sAnyval* unit) {
  if (!is_value_record(unit, Unit)) return {};
  const auto* u = reinterpret_cast<const sUnit*>(unit);
  std::string text;
  for (int d = 0; d < 9; ++d) {
    const double e = u->_powers.dims[d];
    if (e == 0) continue;
    const std::string name = base_unit_name(d);
    if (!text.empty()) text += '*';
    text += name;
    if (e != 1) text += '^' + unit_power_text(e);
  }
  return text;
}

// The powers of a unit text si_unit_text writes ("kg*m^2*s^-2"); false for any other text.
bool read_si_unit_text(const std::string& text, UnitPowers& powers) {
  powers = UnitPowers{};
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('*', at);
    if (end == std::string::npos) end = text.size();
    const std::string factor = text.substr(at, end - at);
    const size_t caret = factor.find('^');
    const std::string name = factor.substr(0, caret);
    double e = 1;
    if (caret != std::string::npos) {
      const std::string power = factor.substr(caret + 1);
      char* stop = nullptr;
      e = std::strtod(power.c_str(), &stop);
      if (power.empty() || *stop != '\0' || !std::isfinite(e) || e == 0) return false;
    }
    int dimension = -1;
    for (int d = 0; d < 9 && dimension < 0; ++d)
      if (name == base_unit_name(d) && name != "?") dimension = d;
    if (dimension < 0 || powers.dims[dimension] != 0) return false;
    powers.dims[dimension] = e;
    at = end + 1;
    if (end + 1 == text.size()) return false;  // a trailing '*'
  }
  return true;
}

}  // namespace

bool is_input_port_name(const std::string& name) {
  return name.size() == 3 && name.compare(0, 2, "in") == 0 && name[2] >= '0' && name[2] <= '9';
}

bool is_worksheet_name(const std::string& name) {
  if (name.empty() || name.back() == '.') return false;
  const auto first = static_cast<unsigned char>(name.front());
  if ((first >= '0' && first <= '9') || first == '.' || first == '%' || first == '\'') return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool ascii_part = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                            c == '%' || c == '\'' || c == '.';
    if (!ascii_part && c < 161) return false;
  }
  return true;
}

WorksheetValueRead read_worksheet_value(docDocument& doc, const std::string& name, VARIANT* real, VARIANT* imaginary) {
  WorksheetValueRead read;
  if (real != nullptr) VariantClear(real);
  if (imaginary != nullptr) VariantClear(imaginary);
  sAnyval* value = nullptr;
  if (doc.get_LW_output_variable(name.c_str(), &value) == 0 || value == nullptr) return read;
  read.status = WorksheetValueStatus::wrong_kind;
  if (is_value_record(value, UnitedValue) ||
      (is_value_record(value, APair) && is_value_record(reinterpret_cast<const sPair*>(value)->_second, Unit))) {
    const auto* pair = reinterpret_cast<const sPair*>(value);
    read.unit = si_unit_text(pair->_second);
    value = pair->_first;
  }
  if (is_value_record(value, Num))
    read.kind = WV_NUMBER;
  else if (is_value_record(value, Str))
    read.kind = WV_TEXT;
  else if (is_value_record(value, Mat))
    read.kind = WV_MATRIX;
  else
    return read;
  int error = 0;
  if (anyval_to_variant_pair(real, imaginary, value, false, &error) != 1) return read;
  read.status = WorksheetValueStatus::ok;
  return read;
}

bool define_worksheet_value(docDocument& doc, const std::string& name, const VARIANT* real, const VARIANT* imaginary,
                            const std::string& unit, std::string* problem) {
  ItsAllocator* allocator = doc.allocator();
  if (allocator == nullptr) return false;
  UnitPowers powers{};
  if (!unit.empty() && !read_si_unit_text(unit, powers)) return false;
  Anyval* made = nullptr;
  int error = 0;
  if (variant_pair_to_anyval(allocator, &made, real, imaginary, &error) != 1 || made == nullptr) return false;
  if (const char* nonfinite = nonfinite_in(reinterpret_cast<const sAnyval*>(made))) {
    if (problem != nullptr) *problem = nonfinite;
    return false;
  }
  if (!unit.empty()) {
    auto* unit_value = reinterpret_cast<Anyval*>(aUnit::mk(allocator, powers));
    made = unit_value != nullptr ? reinterpret_cast<Anyval*>(aUnitedValue::mk(allocator, unit_value, made)) : nullptr;
    if (made == nullptr) return false;
  }
  doc.set_LW_input_variable(name.c_str(), made);
  return true;
}

void remove_worksheet_value(docDocument& doc, const std::string& name) { doc.set_LW_input_variable(name.c_str(), nullptr); }
