#include "tsrysheet/request_trees.h"

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "core/core_units.h"
#include "display/numerical_format.h"
#include "number_text.h"
#include "platform/c_locale.h"
#include "gcext/gc_containers.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "valuehelpers/list_operations.h"
#include "valuehelpers/value_kinds.h"
#include "valuetemplates/template_reader.h"

namespace tsrysheet {
namespace {

// Arguments the translation of a solve or ODE call adds before the user's own.
constexpr int kSolveSettings = 3;  // solve state, TOL, CTOL
constexpr int kOdeSettings = 4;    // option, 1, component, node

const char* head_name(const Anyval* v) {
  if (!is_kind(v, List) || as<sList>(v)->_list == nullptr) return nullptr;
  const sAnyval* h = as<sList>(v)->_list->_hd;
  return is_kind(h, Id) ? identifier_name(h) : nullptr;
}

bool has_head(const Anyval* v, const char* name) {
  const char* h = head_name(v);
  return h != nullptr && std::strcmp(h, name) == 0;
}

ts::gc_vector<Anyval*> items_of(const Anyval* list) {
  ts::gc_vector<Anyval*> items;
  for (const sCons* c = is_kind(list, List) ? as<sList>(list)->_list : nullptr; c != nullptr; c = c->_tl)
    items.push_back(reinterpret_cast<Anyval*>(c->_hd));
  return items;
}

Anyval* list_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& items) {
  return reinterpret_cast<Anyval*>(
      make_list_from_array(gc, 0, static_cast<int>(items.size()), items.data()));
}

// The calls a user writes in a short form, put back in it: solve and ODE calls without the
// settings the translation adds, root without its function and tolerance, the keyword list of
// a symbolic evaluation as the sequence of its keywords. Other lists are rebuilt only when an
// element changed.
Anyval* user_form(ItsAllocator* gc, Anyval* v, int depth = 0) {
  if (!is_kind(v, List) || depth > 1000) return v;
  ts::gc_vector<Anyval*> items = items_of(v);
  bool changed = false;
  for (Anyval*& item : items) {
    Anyval* u = user_form(gc, item, depth + 1);
    changed = changed || u != item;
    item = u;
  }
  const char* head = head_name(v);
  // (-NUMERIC_EVAL (-range ...)): the translation wraps every range so.
  if (head != nullptr && std::strcmp(head, "-NUMERIC_EVAL") == 0 && items.size() == 2 &&
      (has_head(items[1], "-range") || has_head(items[1], "-mkRange")))
    return items[1];
  if (head != nullptr) {
    const int settings = tree::is_solve(head) ? kSolveSettings : tree::is_ode(head) ? kOdeSettings : 0;
    if (settings > 0 && items.size() > static_cast<size_t>(settings) + 1) {
      items.erase(items.begin() + 1, items.begin() + 1 + settings);
      changed = true;
    }
    // (-DERIVATIVE (-lambda (x) f) x) -> the first derivative's own form
    if (std::strcmp(head, "-DERIVATIVE") == 0 && items.size() == 3 && has_head(items[1], "-lambda")) {
      items = {anyval_format(gc, "NthDerivative"), items[1], anyval_format(gc, "1")};
      changed = true;
    }
    // (root (-lambda (x) f) x TOL) -> (root f x)
    if (std::strcmp(head, "root") == 0 && items.size() == 4 && has_head(items[1], "-lambda")) {
      const ts::gc_vector<Anyval*> lambda = items_of(items[1]);
      if (lambda.size() == 3) {
        items = {items[0], lambda[2], items[2]};
        changed = true;
      }
    }
    // (KEYWORD_EXPR e (-NUMERIC_EVAL (-mkListOfUV (-SYMBOLIC_EVAL k) ...))) -> keywords k ...
    if (std::strcmp(head, "KEYWORD_EXPR") == 0 && items.size() == 3 && has_head(items[2], "-NUMERIC_EVAL")) {
      const ts::gc_vector<Anyval*> numeric = items_of(items[2]);
      if (numeric.size() == 2 && has_head(numeric[1], "-mkListOfUV")) {
        ts::gc_vector<Anyval*> keywords = items_of(numeric[1]);
        keywords.erase(keywords.begin());
        for (Anyval*& k : keywords) {
          const ts::gc_vector<Anyval*> inner = items_of(k);
          if (has_head(k, "-SYMBOLIC_EVAL") && inner.size() == 2) k = inner[1];
        }
        Anyval* sequence = keywords.size() == 1
                               ? keywords[0]
                               : anyval_format(gc, "(-TOP_SEQUENCE %a)", list_of(gc, keywords));
        items[2] = list_of(gc, {sequence});
        changed = true;
      }
    }
  }
  return changed ? list_of(gc, items) : v;
}

// Numbers with the digits the worksheet's number format gives (15 significant); those that
// need more to read back the same are given their exact text afterwards (exact_leaves).
NumericalFormat exact_numbers() {
  NumericalFormat f;
  f.SetDisplayPrecision(15);
  f.SetThreshold(15);
  f.SetZeroTol(307);
  f.SetComplexTol(20);
  f.SetTrailingZeros(0);
  return f;
}

// Why the tree cannot stand for the value: a part the translator could not show, or a function
// value that shows only as the word "function".
std::string missing_part(const tree* t) {
  std::vector<const tree*> stack{t};
  while (!stack.empty()) {
    const tree* n = stack.back();
    stack.pop_back();
    if (n == nullptr) continue;
    if (n->NTYPE() == nw::STRING && std::strcmp(n->text_or_empty(), "\"untranslatable\"") == 0)
      return "a part has no tree form";
    if (n->NTYPE() == nw::NAME && std::strcmp(n->text_or_empty(), "function") == 0)
      return "an anonymous function outside a definition has no tree form";
    stack.push_back(n->left);
    stack.push_back(n->right);
  }
  return {};
}

// The magnitudes of the value's numbers (real and imaginary parts), depth-first.
void collect_numbers(const Anyval* v, std::vector<double>& out, int depth = 0) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > 1000) return;
  if (is_kind(v, Num)) {
    out.push_back(std::fabs(as<sComplex>(v)->data.rp));
    out.push_back(std::fabs(as<sComplex>(v)->data.ip));
  }
  for (const sCons* c = is_kind(v, List) ? as<sList>(v)->_list : nullptr; c != nullptr; c = c->_tl)
    collect_numbers(reinterpret_cast<const Anyval*>(c->_hd), out, depth + 1);
}

// The leaf text the translator writes for a number (without its sign).
std::string leaf_text(const NumericalFormat& format, double x) {
  tree* t = number_to_tree(&format, x, 0.0, true);
  const std::string text = t != nullptr ? t->text_or_empty() : "";
  selltree(t);
  return text;
}

// Number leaves whose text reads back as another number get the shortest exact text of the
// value's number they stand for (a text two numbers share is left as it is: their difference
// is below the 15th digit, (-sub 0.30000000000000004 0.3) still reads as 0).
void exact_leaves(tree* top, const Anyval* v, const NumericalFormat& format) {
  std::vector<double> numbers;
  collect_numbers(v, numbers);
  std::map<std::string, std::string> exact;  // leaf text -> exact text ("" when ambiguous)
  for (double x : numbers) {
    if (!std::isfinite(x)) continue;
    const std::string text = leaf_text(format, x);
    if (text.empty()) continue;
    // A number the text reads back exactly keeps it (and makes the text ambiguous for another
    // number written alike); only plain decimals: the leaf's own exponent form is not the
    // exact text's.
    std::string wanted = ts::crt_strtod(text.c_str(), nullptr) == x ? text : tsrycalc::number_text(x);
    if (wanted.find_first_of("eE") != std::string::npos) wanted.clear();
    // The same number as an imaginary part carries the imaginary unit.
    for (const char* unit : {"", "i", "j"}) {
      const std::string with_unit = wanted.empty() ? std::string() : wanted + unit;
      auto [at, added] = exact.emplace(text + unit, with_unit);
      if (!added && at->second != with_unit) at->second.clear();
    }
  }
  if (exact.empty()) return;
  std::vector<tree*> stack{top};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    if (n == nullptr) continue;
    auto found = exact.find(n->text_or_empty());
    if (n->text != nullptr && found != exact.end() && !found->second.empty() && found->second != found->first)
      set_node_text(n, found->second.c_str());
    stack.push_back(n->left);
    stack.push_back(n->right);
  }
}

tree* value_tree(const Anyval* v, ItsAllocator* gc, std::string& problem) {
  NumericalFormat format = exact_numbers();
  CellToTreeTranslator* t = CellToTreeTranslator::make(v, SI_SYSTEM, gc, nullptr, nullptr);
  if (t == nullptr) {
    problem = "out of memory";
    return nullptr;
  }
  t->set_exponent_leaves(true);
  tree* out = t->GetTree(&format);
  t->Release();
  if (out == nullptr) {
    problem = "a part has no tree form";
    return nullptr;
  }
  problem = missing_part(out);
  if (!problem.empty()) {
    selltree(out);
    return nullptr;
  }
  exact_leaves(out, v, format);
  // The tree a user typing the request gets: a*(b*c) keeps its parentheses.
  parenthesize_for_editor(out);
  return out;
}

tree* joined(uint32_t word, tree* left, tree* right) {
  tree* n = buynode(word);
  n->hangLeft(left);
  n->hangRight(right);
  return n;
}

}  // namespace

tree* value_as_tree(const Anyval* value, ItsAllocator* gc, std::string& problem) { return value_tree(value, gc, problem); }

RequestTree request_tree(const Anyval* request, const Anyval* unit, ItsAllocator* gc) {
  RequestTree out;
  Anyval* user = user_form(gc, const_cast<Anyval*>(request));
  const ts::gc_vector<Anyval*> items = items_of(user);
  const bool evaluation = has_head(user, "-EVAL") && items.size() == 2;
  if (unit != nullptr && !evaluation) {
    out.problem = "only an evaluation takes a unit";
    return out;
  }
  if (!evaluation) {
    out.top = value_tree(user, gc, out.problem);
    return out;
  }
  // (-EVAL (-SYMBOLIC_EVAL e)): the symbolic evaluation arrow; else the numeric one.
  const ts::gc_vector<Anyval*> inner = items_of(items[1]);
  const bool symbolic = has_head(items[1], "-SYMBOLIC_EVAL") && inner.size() == 2;
  tree* expression = value_tree(symbolic ? inner[1] : items[1], gc, out.problem);
  if (expression == nullptr) return out;
  tree* placeholder = unit == nullptr ? buynullo() : value_tree(unit, gc, out.problem);
  if (unit != nullptr) {
    if (placeholder == nullptr) {
      selltree(expression);
      out.problem = "the unit: " + out.problem;
      return out;
    }
  }
  out.top = joined(symbolic ? nw::SOLVE : nw::COMPUTE, expression, placeholder);
  return out;
}

const char* forms_without_trees() {
  return "  an anonymous function (-lambda ...) outside a definition\n"
         "  values the worksheet cannot show (empty lists)\n"
         "  @remove (a worksheet has no such step), @unit of a request that is no numeric\n"
         "  evaluation, @set of a name that is no\n"
         "  worksheet setting (TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH)\n";
}

}  // namespace tsrysheet
