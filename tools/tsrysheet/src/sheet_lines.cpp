#include "tsrysheet/sheet_lines.h"

#include "platform/message_texts.h"

#include <string>

#include "core/core_units.h"
#include "platform/class_table.h"
#include "result_text.h"
#include "value_printer.h"
#include "valuehelpers/value_kinds.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tsrysheet/shown_values.h"
#include "tsrysheet/table_format.h"
#include "values/engine_callback.h"

namespace tsrysheet {
namespace {

constexpr const char* SYMBOLIC_TRANSLATOR = "Orvantis.MapleToAnyvalTranslator11";

template <class I>
I* create(const char* prog_id) {
  void* made = nullptr;
  if (FAILED(ts::create_object(prog_id, I::iid, &made))) return nullptr;
  return static_cast<I*>(made);
}

// The units class and the reader of symbolic answers, released at the end.
struct PrintingParts {
  ICoreUnits* units = create<ICoreUnits>(PROGID_CoreUnits);
  ITsxComponent* translator = create<ITsxComponent>(SYMBOLIC_TRANSLATOR);
  PrintingParts() {
    if (translator != nullptr && translator->Initialize(nullptr) != S_OK) {
      translator->Release();
      translator = nullptr;
    }
  }
  ~PrintingParts() {
    if (units != nullptr) units->Release();
    if (translator != nullptr) translator->Release();
  }
  PrintingParts(const PrintingParts&) = delete;
  PrintingParts& operator=(const PrintingParts&) = delete;
};

// The system of units the engine's values are in.
int32_t unit_system_of(docDocument& doc) {
  void* made = nullptr;
  if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(IBuiltIn::iid, &made)) || made == nullptr)
    return SI_SYSTEM;
  auto* builtins = static_cast<IBuiltIn*>(made);
  int32_t system = SI_SYSTEM;
  if (FAILED(builtins->get_UnitSystem(&system))) system = SI_SYSTEM;
  builtins->Release();
  return system;
}

// The form of a typed unit's node, as tsrycalc reads the request's.
tsrycalc::UnitForm unit_form_of(const tree* n) {
  switch (n != nullptr ? n->NTYPE() : 0u) {
    case nw::UMINUS: return tsrycalc::UnitForm::Negation;
    case nw::TIMES: return tsrycalc::UnitForm::Product;
    case nw::DIVIDE:
    case nw::IDIVIDE: return tsrycalc::UnitForm::Quotient;
    case nw::POWER: return tsrycalc::UnitForm::Power;
    default: return tsrycalc::UnitForm::Atom;
  }
}

// A typed unit as a line of text ("cm", "km/hr", "kg/(m*s^2)") in tsrycalc's form; empty for a
// tree that is no unit expression.
std::string unit_expression_text(const tree* n, int depth = 0) {
  if (n == nullptr || depth > 64) return {};
  if (n->NTYPE() == nw::PARENS) return unit_expression_text(n->right, depth + 1);
  if (n->NTYPE() == nw::NAME) return n->text_or_empty();
  const tsrycalc::UnitForm form = unit_form_of(n);
  if (form == tsrycalc::UnitForm::Atom) return {};
  // The parentheses a user typed are the tree's own; the text puts those the form needs.
  const auto operand = [&](const tree* t, bool right) {
    while (t != nullptr && t->NTYPE() == nw::PARENS) t = t->right;
    const std::string text = unit_expression_text(t, depth + 1);
    return text.empty() || !tsrycalc::unit_operand_grouped(form, right, unit_form_of(t)) ? text : "(" + text + ")";
  };
  const std::string right = operand(n->right, true);
  if (right.empty()) return {};
  if (form == tsrycalc::UnitForm::Negation) return "-" + right;
  const std::string left = operand(n->left, false);
  if (left.empty()) return {};
  const char* sign = form == tsrycalc::UnitForm::Product ? "*" : form == tsrycalc::UnitForm::Quotient ? "/" : "^";
  return left + sign + right;
}

// An evaluation's value as the worksheet shows it: a unit typed in its unit placeholder
// follows the number the engine gave in that unit ("600 cm", "20.9 km/hr").
std::string answer_line(eqRegion& eq, const sAnyval* answer, const tsrycalc::Printing& printing,
                        const LinePrinting& options) {
  std::string text;
  if (options.shown) {
    ShownForm form{eq.answer_format(), options.all_digits || options.digits > 0, std::nullopt};
    if (eq.view_as_table()) form.table = answer_table_format(eq);
    text = shown_value(answer, form, printing);
  } else {
    text = tsrycalc::result_text(answer, printing);
  }
  const tree* units = eq.get_top_unit_placeholder_tree();
  if (units == nullptr || units->NTYPE() == nw::NULLO || is_kind(answer, Err) || is_kind(answer, Str)) return text;
  const std::string typed = unit_expression_text(units);
  return typed.empty() ? text : text + " " + typed;
}

bool is_evaluation(const eqRegion* eq) {
  const tree* top = eq->topNode();
  return top != nullptr && (top->NTYPE() == nw::COMPUTE || top->NTYPE() == nw::SOLVE);
}

// The error as the worksheet shows it below the equation, its message (the key, or with
// `message_texts` its text) followed by the place the error names: the same text as tsrycalc's
// for the same place.
std::string error_line(eqRegion& eq, const tsrycalc::Printing& printing) {
  if (const sAnyval* error = eq.GetError(); error != nullptr && !is_kind(error, Err))
    return tsrycalc::result_text(error, printing);
  const tree* wrapper = eq.erron() ? eq.get_eqn()->right : nullptr;
  const char* key = wrapper != nullptr ? error_key(wrapper) : nullptr;
  if (key == nullptr) return "error: unknown";
  const std::string line = error_wrapper_text(wrapper, printing.message_texts ? Msg(key) : key);
  return "error: " + xfncall::escape_controls(line);
}

}  // namespace

int print_lines(docDocument& doc, std::ostream& out, const LinePrinting& options) {
  PrintingParts parts;
  tsrycalc::Printing printing{doc.allocator(), parts.units, parts.translator};
  printing.digits = options.digits;
  printing.message_texts = options.message_texts;
  printing.reduce_units = doc.settings().format.GetReduceUnits() != 0;
  printing.unit_system = unit_system_of(doc);
  int k = 0;
  int errors = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    ++k;
    const std::string prefix = std::to_string(k) + ": ";
    printing.indent = prefix.size();
    const sAnyval* answer = eq->GetUnitedAnswer();
    // An error of the display alone (an answer the region cannot draw) leaves the engine's
    // value to print.
    const bool displayed_error = eq->erron() && eq->GetError() == nullptr && answer != nullptr;
    if (eq->erron() && !(displayed_error && is_evaluation(eq))) {
      ++errors;
      out << prefix << error_line(*eq, printing) << '\n';
    } else if (is_evaluation(eq)) {
      out << prefix << answer_line(*eq, answer, printing, options) << '\n';
    }
  }
  out.flush();
  return errors;
}

}  // namespace tsrysheet
