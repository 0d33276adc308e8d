#include "tsrysheet/sheet_lines.h"

#include "platform/message_texts.h"

#include <string>

#include "core/core_units.h"
#include "platform/class_table.h"
#include "request_locations.h"
#include "result_text.h"
#include "script_names.h"
#include "valuehelpers/value_kinds.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "tsrysheet/shown_values.h"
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

// A typed unit as a line of text ("cm", "km/hr", "kg/(m*s^2)"); empty for a tree that is no
// unit expression.
std::string unit_expression_text(const tree* n, int depth = 0) {
  if (n == nullptr || depth > 64) return {};
  const auto grouped = [&](const tree* operand, bool group) {
    const std::string text = unit_expression_text(operand, depth + 1);
    return text.empty() || !group ? text : "(" + text + ")";
  };
  const auto compound = [](const tree* t) {
    return t != nullptr && (t->NTYPE() == nw::TIMES || t->NTYPE() == nw::DIVIDE || t->NTYPE() == nw::IDIVIDE);
  };
  std::string left, right;
  switch (n->NTYPE()) {
    case nw::NAME: return n->text_or_empty();
    case nw::PARENS: return grouped(n->right, true);
    case nw::UMINUS:
      right = grouped(n->right, false);
      return right.empty() ? right : "-" + right;
    case nw::TIMES:
      left = grouped(n->left, false), right = grouped(n->right, false);
      return left.empty() || right.empty() ? std::string() : left + "*" + right;
    case nw::DIVIDE:
    case nw::IDIVIDE:
      left = grouped(n->left, false), right = grouped(n->right, compound(n->right));
      return left.empty() || right.empty() ? std::string() : left + "/" + right;
    case nw::POWER:
      left = grouped(n->left, compound(n->left)), right = grouped(n->right, compound(n->right));
      return left.empty() || right.empty() ? std::string() : left + "^" + right;
    default: return {};
  }
}

// An evaluation's value as the worksheet shows it: a unit typed in its unit placeholder
// follows the number the engine gave in that unit ("600 cm", "20.9 km/hr").
std::string answer_line(eqRegion& eq, const sAnyval* answer, const tsrycalc::Printing& printing,
                        const LinePrinting& options) {
  std::string text;
  if (options.shown) {
    const ShownForm form{eq.answer_format(), options.all_digits || options.digits > 0};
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

// The function or operator a node stands for in the region's request ("ln", "-mult"): the head
// of the node's own translation, as the request holds it.
std::string head_of_node(docDocument& doc, tree* node) {
  TranslationSettings settings;
  settings.engine_version = static_cast<uint32_t>(doc.ce_version());
  TreeToCellTranslator* t = TreeToCellTranslator::make(doc.allocator(), node, settings, 0, false);
  if (t == nullptr) return {};
  const Anyval* request = t->result();
  std::string head;
  if (is_kind(request, List) && as<sList>(request)->_list != nullptr && is_kind(as<sList>(request)->_list->_hd, Id)) {
    const char* name = identifier_name(as<sList>(request)->_list->_hd);
    head = tsrycalc::display_name(name != nullptr ? name : "");
  }
  t->Release();
  return head;
}

// The node a location code of an error names: in the region itself or, for an error that
// arose in another region, in that region (a code names a node of one region only).
tree* node_named(docDocument& doc, eqRegion& eq, int32_t code) {
  if (code == 0) return nullptr;
  if (tree* n = eq.node_handles().node_for(code, eq.get_eqn())) return n;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* other = r->castToEq();
    if (other == nullptr || other == &eq) continue;
    if (tree* n = other->node_handles().node_for(code, other->get_eqn())) return n;
  }
  return nullptr;
}

// The error's text with its place, as tsrycalc names the same place: the innermost node along
// the error's chain (which leads from this region into the regions the error came through), a
// name or the call of a named function or operator.
std::string located_error(docDocument& doc, eqRegion& eq, const sAnyval* error, bool texts) {
  tree* at = nullptr;
  int32_t argument = as<sError>(error)->param_no;
  int links = 0;
  for (const sAnyval* e = error; e != nullptr && !is_pseudo_pointer(e) && e->type == Err && links < 1000;
       e = as<sError>(e)->_next_error, ++links) {
    if (tree* n = node_named(doc, eq, as<sError>(e)->_error)) {
      at = n;
      argument = as<sError>(e)->param_no;
    }
  }
  const sError* top = as<sError>(error);
  if (at != nullptr && at->is_identifier())
    return tsrycalc::error_text_at(top, argument, tsrycalc::display_name(at->text_or_empty()), {}, texts);
  return tsrycalc::error_text_at(top, argument, {}, at != nullptr && argument != 0 ? head_of_node(doc, at) : std::string(),
                                 texts);
}

std::string error_line(docDocument& doc, eqRegion& eq, const tsrycalc::Printing& printing) {
  if (const sAnyval* error = eq.GetError())
    return is_kind(error, Err) ? located_error(doc, eq, error, printing.message_texts)
                               : tsrycalc::result_text(error, printing);
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  const bool known = eq.getErrorInfo(owner, text, x, y) && text != nullptr;
  return std::string("error: ") + (!known ? "unknown" : printing.message_texts ? Msg(text) : text);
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
      out << prefix << error_line(doc, *eq, printing) << '\n';
    } else if (is_evaluation(eq)) {
      out << prefix << answer_line(*eq, answer, printing, options) << '\n';
    }
  }
  out.flush();
  return errors;
}

}  // namespace tsrysheet
