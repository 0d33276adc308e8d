#include "result_text.h"

#include <cmath>
#include <vector>

#include "number_text.h"
#include "request_locations.h"
#include "script_names.h"
#include "value_printer.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"

namespace tsrycalc {
namespace {

std::string text_at(const sAnyval* v, const Printing& printing, int depth);

// (-mkMatrix R C e11 e12 ...) row by row; one row a line when wider than the printing width.
std::string matrix_text(const sMatrix* m, const Printing& printing, int depth) {
  const int32_t rows = m->data.dims[0], cols = m->data.dims[1];
  const int32_t stride = m->_anr >= rows ? m->_anr : rows;
  Printing inner = printing;
  inner.width = 0;  // nested values stay on one line
  std::vector<std::string> row_texts;
  size_t length = 0;
  for (int32_t r = 0; r < rows; ++r) {
    std::string row;
    for (int32_t c = 0; c < cols; ++c) {
      const size_t k = static_cast<size_t>(r) + static_cast<size_t>(c) * static_cast<size_t>(stride);
      const double re = m->data.rvp != nullptr ? m->data.rvp[k] : 0.0;
      if (c > 0) row += ' ';
      if (const sAnyval* e = embedded_value(re))
        row += text_at(e, inner, depth + 1);
      else
        row += complex_text(plain_number(re), m->data.ivp != nullptr ? m->data.ivp[k] : 0.0,
                            printing.digits);
    }
    length += row.size() + 1;
    row_texts.push_back(std::move(row));
  }
  std::string text = "(-mkMatrix " + std::to_string(rows) + ' ' + std::to_string(cols);
  const bool wide = printing.width > 0 && rows > 1 &&
                    text.size() + length + 1 + printing.indent > static_cast<size_t>(printing.width);
  for (const std::string& row : row_texts) text += (wide ? "\n  " : " ") + row;
  return text + ")";
}

std::string text_at(const sAnyval* v, const Printing& printing, int depth) {
  // Values nested past the printers' depth are cut short, as the plain printer cuts them.
  if (depth > xfncall::kMaxPrintDepth) return xfncall::kCutShort;
  if (v == nullptr) return "no value";
  // Small whole numbers of symbolic answers travel as pseudo-pointers.
  if (is_pseudo_pointer(v)) return std::to_string(reinterpret_cast<uintptr_t>(v));
  if (is_kind(v, Err))
    return printing.locations != nullptr ? printing.locations->describe(as<sError>(v), printing.message_texts)
                                         : xfncall::error_text(as<sError>(v));
  if (is_kind(v, Num)) return complex_text(as<sComplex>(v)->data.rp, as<sComplex>(v)->data.ip, printing.digits);
  if (is_kind(v, Mat)) return matrix_text(as<sMatrix>(v), printing, depth);
  if (is_kind(v, BigComplex) && printing.gc != nullptr)
    return text_at(big_number_to_complex(printing.gc, v), printing, depth);
  if (is_kind(v, APair) || is_kind(v, UnitedValue)) {
    const auto* pair = as<sPair>(v);
    const std::string value = text_at(pair->_first, printing, depth + 1);
    if (is_kind(v, APair) && !is_kind(pair->_second, Unit))
      return "(%pair " + value + " " + text_at(pair->_second, printing, depth + 1) + ")";
    const std::string unit = unit_text(pair->_second, printing.units, printing.reduce_units, printing.unit_system);
    return unit.empty() ? value : value + " " + unit;
  }
  if (is_kind(v, SymExpr)) {
    sAnyval* input = const_cast<sAnyval*>(v);
    sAnyval* tree = nullptr;
    XfnCallContext ctx{printing.gc, nullptr};
    if (printing.translator != nullptr && printing.gc != nullptr &&
        printing.translator->Eval(&ctx, 1, &input, &tree) == S_OK && tree != nullptr &&
        !is_kind(tree, Err) && !is_kind(tree, SymExpr))
      return text_at(tree, printing, depth);
    const char* text = as<sSymbolicExpression>(v)->data.val;
    return "symbolic " + xfncall::escape_controls(text != nullptr ? text : "");
  }
  // Expression trees (symbolic answers): applications and lists as (f a ...), names bare.
  if (is_kind(v, Id)) {
    const char* name = identifier_name(v);
    return display_name(name != nullptr ? name : "");
  }
  const sCons* items = nullptr;
  std::string text = "(";
  if (is_kind(v, App)) {
    text += text_at(as<sApply>(v)->_f, printing, depth + 1);
    items = as<sApply>(v)->_a;
    if (items != nullptr) text += ' ';
  } else if (is_kind(v, List)) {
    items = as<sList>(v)->_list;
  } else {
    return xfncall::print_value(static_cast<const Anyval*>(v));
  }
  for (const sCons* c = items; c != nullptr; c = c->_tl)
    text += text_at(c->_hd, printing, depth + 1) + (c->_tl != nullptr ? " " : "");
  return text + ")";
}

// The form of a unit modification's element.
UnitForm unit_form_of(const sAnyval* u) {
  if (!is_kind(u, List)) return UnitForm::Atom;
  const sCons* items = as<sList>(u)->_list;
  if (items == nullptr || !is_kind(items->_hd, Id)) return UnitForm::Atom;
  const char* head = identifier_name(items->_hd);
  const std::string op = head != nullptr ? head : "";
  if (op == "-NEG") return UnitForm::Negation;
  if (op == "-mult" || op == "-mult-times-in") return UnitForm::Product;
  if (op == "-div") return UnitForm::Quotient;
  if (op == "-POWER" || op == "-better_POWER") return UnitForm::Power;
  return UnitForm::Atom;
}

// A unit modification as written ("km/hr", "kg*m^2"): products, quotients, powers and
// negations of unit names and numbers; anything else in the value text form.
std::string unit_expression_text(const sAnyval* u, const Printing& printing, int depth) {
  const UnitForm form = unit_form_of(u);
  if (depth > 64 || form == UnitForm::Atom) return text_at(u, printing, depth);
  const sCons* args = as<sList>(u)->_list->_tl;
  const auto operand = [&](const sAnyval* a, bool right) {
    const std::string text = unit_expression_text(a, printing, depth + 1);
    return unit_operand_grouped(form, right, unit_form_of(a)) ? "(" + text + ")" : text;
  };
  if (form == UnitForm::Negation && args != nullptr && args->_tl == nullptr) return "-" + operand(args->_hd, true);
  if (args == nullptr || args->_tl == nullptr || args->_tl->_tl != nullptr) return text_at(u, printing, depth);
  const sAnyval* left = args->_hd;
  const sAnyval* right = args->_tl->_hd;
  if (form == UnitForm::Product) return operand(left, false) + "*" + operand(right, true);
  if (form == UnitForm::Quotient) return operand(left, false) + "/" + operand(right, true);
  if (form == UnitForm::Power) return operand(left, false) + "^" + operand(right, true);
  return text_at(u, printing, depth);
}

}  // namespace

std::string unit_text(const sAnyval* unit, ICoreUnits* units, bool reduce, int32_t system) {
  if (!is_kind(unit, Unit)) return {};
  std::string text;
  const UnitPowers& powers = as<sUnit>(unit)->_powers;
  for (int d = 0; d < 9; ++d) {
    const double e = powers.dims[d];
    if (e == 0) continue;
    const char* name = nullptr;
    if (units == nullptr || FAILED(units->NameForUnit(system, d, &name)) || name == nullptr)
      name = "?";
    if (!text.empty()) text += '*';
    text += name;
    if (e != 1) text += '^' + number_text(e);
  }
  const char* derived = nullptr;
  if (reduce && !text.empty() && units != nullptr &&
      SUCCEEDED(units->ScanForUnit(system, as<sUnit>(unit), &derived)) && derived != nullptr &&
      *derived != '\0')
    return display_name(derived);
  return text;
}

bool unit_operand_grouped(UnitForm operation, bool right_operand, UnitForm operand) {
  const bool compound = operand == UnitForm::Product || operand == UnitForm::Quotient;
  switch (operation) {
    case UnitForm::Quotient: return right_operand && compound;
    case UnitForm::Power: return right_operand ? compound || operand == UnitForm::Power : operand != UnitForm::Atom;
    case UnitForm::Negation: return operand != UnitForm::Atom;
    default: return false;
  }
}

std::string result_text(const sAnyval* v, const Printing& printing) { return text_at(v, printing, 0); }

std::string result_text_in_unit(const sAnyval* v, const sAnyval* unit, const Printing& printing) {
  std::string text = result_text(v, printing);
  if (unit != nullptr && shows_in_typed_unit(v, printing)) text += ' ' + unit_expression_text(unit, printing, 0);
  return text;
}

bool shows_in_typed_unit(const sAnyval* v, const Printing& printing) {
  return v != nullptr && !is_kind(v, Err) && !is_kind(v, Str) &&
         (!is_kind(v, APair) || unit_text(as<sPair>(v)->_second, printing.units).empty());
}

}  // namespace tsrycalc
