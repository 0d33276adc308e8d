#include "tsrysheet/request_trees.h"

#include <cstring>
#include <vector>

#include "core/core_units.h"
#include "display/numerical_format.h"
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

bool is_range(const Anyval* v) { return has_head(v, "-range") || has_head(v, "-mkRange"); }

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

bool is_name(const Anyval* v, const char* name) {
  return is_kind(v, Id) && std::strcmp(identifier_name(v), name) == 0;
}

// The variable of (-lambda (x) body), or null.
const Anyval* lambda_variable(const Anyval* v) {
  if (!has_head(v, "-lambda")) return nullptr;
  const ts::gc_vector<Anyval*> lambda = items_of(v);
  if (lambda.size() != 3) return nullptr;
  const ts::gc_vector<Anyval*> params = items_of(lambda[1]);
  return params.size() == 1 && is_kind(params[0], Id) ? params[0] : nullptr;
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
  if (head != nullptr && std::strcmp(head, "-NUMERIC_EVAL") == 0 && items.size() == 2 && is_range(items[1]))
    return items[1];
  // (-symbolic_switch (-NUMERIC_EVAL (-range ...)) (-range ...)): a for loop's range as the
  // translation sends it; the user typed the plain one.
  if (head != nullptr && std::strcmp(head, "-symbolic_switch") == 0 && items.size() == 3 && is_range(items[2]))
    return items[2];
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
    // (root_bracketed (-lambda (x) f) TOL a b TOL) -> (root f x a b)
    if (std::strcmp(head, "root_bracketed") == 0 && items.size() == 6 && lambda_variable(items[1]) != nullptr) {
      const ts::gc_vector<Anyval*> lambda = items_of(items[1]);
      items = {anyval_format(gc, "root"), lambda[2], const_cast<Anyval*>(lambda_variable(items[1])), items[3], items[4]};
      changed = true;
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

// What of the request its tree leaves out, found before the tree is made: the tree of an
// integral, a root, a solve call or a derivative has no place for an own tolerance or a point
// apart from the variable, and the worksheet would calculate with TOL, CTOL or the variable's
// value instead. Empty when nothing is left out.
std::string part_left_out(const Anyval* v, int depth = 0) {
  if (!is_kind(v, List) || depth > 1000) return {};
  const ts::gc_vector<Anyval*> items = items_of(v);
  for (const Anyval* item : items)
    if (std::string problem = part_left_out(item, depth + 1); !problem.empty()) return problem;
  const char* head = head_name(v);
  if (head == nullptr) return {};
  if (std::strcmp(head, "SmartInteg") == 0 && items.size() >= 5 && !is_name(items[4], "TOL"))
    return "an integral with its own tolerance has no tree form (a worksheet's integrals use TOL: @set TOL)";
  if (std::strcmp(head, "root") == 0 && items.size() == 4 && has_head(items[1], "-lambda") &&
      !is_name(items[3], "TOL"))
    return "root with its own tolerance has no tree form (a worksheet's root uses TOL: @set TOL)";
  if (std::strcmp(head, "root_bracketed") == 0 && items.size() == 6 &&
      (!is_name(items[2], "TOL") || !is_name(items[5], "TOL")))
    return "root with its own tolerance has no tree form (a worksheet's root uses TOL: @set TOL)";
  if (tree::is_solve(head) && items.size() > static_cast<size_t>(kSolveSettings) + 1 &&
      (!is_name(items[2], "TOL") || !is_name(items[3], "CTOL")))
    return std::string(head) + " with its own tolerances has no tree form (a worksheet's solve blocks use TOL and CTOL)";
  const bool first = std::strcmp(head, "-DERIVATIVE") == 0 && items.size() == 3;
  const bool nth = std::strcmp(head, "NthDerivative") == 0 && items.size() == 4;
  if (first || nth) {
    const Anyval* x = lambda_variable(items[1]);
    const Anyval* at = items[first ? 2 : 3];
    if (x == nullptr || !is_name(at, identifier_name(x)))
      return "a derivative at a point apart from its variable has no tree form (define the variable and "
             "differentiate at its value)";
  }
  return {};
}

// Numbers with the digits the worksheet's number format gives (15 significant); those that
// need more to read back the same get their exact text (set_exact_leaves).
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

tree* value_tree(const Anyval* v, ItsAllocator* gc, std::string& problem) {
  NumericalFormat format = exact_numbers();
  CellToTreeTranslator* t = CellToTreeTranslator::make(v, SI_SYSTEM, gc, nullptr, nullptr);
  if (t == nullptr) {
    problem = "out of memory";
    return nullptr;
  }
  t->set_exponent_leaves(true);
  t->set_exact_leaves(true);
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
  out.problem = part_left_out(request);
  if (!out.problem.empty()) return out;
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
         "  an integral, root or solve call with tolerances of its own (not TOL, CTOL), a\n"
         "  derivative at a point apart from its variable\n"
         "  @remove (a worksheet has no such step), @unit of a request that is no numeric\n"
         "  evaluation, @set of a name that is no\n"
         "  worksheet setting (TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH)\n";
}

}  // namespace tsrysheet
