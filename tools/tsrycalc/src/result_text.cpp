#include "result_text.h"

#include <cmath>

#include "value_printer.h"
#include "valuehelpers/value_kinds.h"

namespace tsrycalc {

std::string unit_text(const sAnyval* unit, ICoreUnits* units) {
  if (!is_kind(unit, Unit)) return {};
  std::string text;
  const UnitPowers& powers = as<sUnit>(unit)->_powers;
  for (int d = 0; d < 9; ++d) {
    const double e = powers.dims[d];
    if (e == 0) continue;
    const char* name = nullptr;
    if (units == nullptr || FAILED(units->NameForUnit(SI_SYSTEM, d, &name)) || name == nullptr)
      name = "?";
    if (!text.empty()) text += '*';
    text += name;
    if (e != 1) text += '^' + xfncall::format_number(e);
  }
  return text;
}

std::string result_text(const sAnyval* v, ICoreUnits* units) {
  if (v == nullptr) return "no value";
  if (is_kind(v, Err)) return xfncall::error_text(as<sError>(v));
  if (is_kind(v, APair) || is_kind(v, UnitedValue)) {
    const auto* pair = as<sPair>(v);
    const std::string value = result_text(pair->_first, units);
    const std::string unit = unit_text(pair->_second, units);
    return unit.empty() ? value : value + " " + unit;
  }
  return xfncall::print_value(static_cast<const Anyval*>(v));
}

}  // namespace tsrycalc
