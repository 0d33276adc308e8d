#include "result_text.h"

#include <cmath>

#include "value_printer.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace tsrycalc {
namespace {

// Lists nested deeper than this are left to the plain printer, which cuts them short.
bool depth_ok(const sAnyval* v, int depth = 0) {
  if (depth > 64) return false;
  for (const sCons* c = is_kind(v, List) ? as<sList>(v)->_list : nullptr; c != nullptr; c = c->_tl)
    if (!depth_ok(c->_hd, depth + 1)) return false;
  return true;
}

}  // namespace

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

std::string result_text(const sAnyval* v, const Printing& printing) {
  if (v == nullptr) return "no value";
  // Small whole numbers of symbolic answers travel as pseudo-pointers.
  if (is_pseudo_pointer(v)) return std::to_string(reinterpret_cast<uintptr_t>(v));
  if (is_kind(v, Err)) return xfncall::error_text(as<sError>(v));
  if (is_kind(v, BigComplex) && printing.gc != nullptr)
    return result_text(big_number_to_complex(printing.gc, v), printing);
  if (is_kind(v, APair) || is_kind(v, UnitedValue)) {
    const auto* pair = as<sPair>(v);
    const std::string value = result_text(pair->_first, printing);
    if (is_kind(v, APair) && !is_kind(pair->_second, Unit))
      return "(%pair " + value + " " + result_text(pair->_second, printing) + ")";
    const std::string unit = unit_text(pair->_second, printing.units);
    return unit.empty() ? value : value + " " + unit;
  }
  if (is_kind(v, SymExpr)) {
    sAnyval* input = const_cast<sAnyval*>(v);
    sAnyval* tree = nullptr;
    XfnCallContext ctx{printing.gc, nullptr};
    if (printing.translator != nullptr && printing.gc != nullptr &&
        printing.translator->Eval(&ctx, 1, &input, &tree) == S_OK && tree != nullptr &&
        !is_kind(tree, Err) && !is_kind(tree, SymExpr))
      return result_text(tree, printing);
    const char* text = as<sSymbolicExpression>(v)->data.val;
    return "symbolic " + xfncall::escape_controls(text != nullptr ? text : "");
  }
  // Expression trees (symbolic answers): applications and lists as (f a ...), names bare.
  if (is_kind(v, Id)) return xfncall::escape_controls(identifier_name(v));
  const sCons* items = nullptr;
  std::string text = "(";
  if (is_kind(v, App)) {
    text += result_text(as<sApply>(v)->_f, printing);
    items = as<sApply>(v)->_a;
    if (items != nullptr) text += ' ';
  } else if (is_kind(v, List) && depth_ok(v)) {
    items = as<sList>(v)->_list;
  } else {
    return xfncall::print_value(static_cast<const Anyval*>(v));
  }
  for (const sCons* c = items; c != nullptr; c = c->_tl)
    text += result_text(c->_hd, printing) + (c->_tl != nullptr ? " " : "");
  return text + ")";
}

}  // namespace tsrycalc
