// The closing call of a solve block (Find, Minimize, Maximize, MinErr) as one call of the
// solver function "-Solve" that gathers the whole block: its constraints over the unknowns,
// their relations, the guess and answer forms, stored in the temporary "-solve-tmp" together
// with ERR by a solve request placed just before the node's own request.
#include <cstring>

#include "gcext/gc_containers.h"
#include "pp_error.h"
#include "pp_list.h"
#include "processor.h"
#include "request_tree.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"
#include "valuetemplates/template_reader.h"

namespace {

enum SolveType { FIND = 0, MINIMIZE = 1, MAXIMIZE = 2, MINERR = 3 };

Cons* chain_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& values) {
  Cons* chain = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) chain = Cons::mk(gc, *it, chain);
  return chain;
}

Anyval* list_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& values) {
  return value_of(aList::mk(gc, chain_of(gc, values), 0));
}

bool contains_name(const ts::gc_vector<Anyval*>& names, const sAnyval* id) {
  for (const Anyval* n : names)
    if (std::strcmp(identifier_name(n), identifier_name(id)) == 0) return true;
  return false;
}

// Adds to `found` the unknowns the item names that are not in `seen` yet (and to `seen`).
void collect_unknowns(const sAnyval* item, ts::gc_vector<Anyval*>& seen,
                      ts::gc_vector<Anyval*>& found, int depth) {
  if (depth > 1000) return;
  if (is_kind(item, Id)) {
    if (!contains_name(seen, item)) {
      seen.push_back(const_cast<Anyval*>(static_cast<const Anyval*>(item)));
      found.push_back(seen.back());
    }
    return;
  }
  if (is_kind(item, Num) || is_kind(item, BigComplex))
    throw PPError(keys::PP_NUM_IN_PLACE_OF_UNKNOWN);
  const sCons* cells = first_cell(item);
  if (cells == nullptr || !is_kind(cells->_hd, Id)) return;
  if (is_named(cells->_hd, "-SUBSCRIPT")) {
    if (cells->_tl != nullptr) collect_unknowns(cells->_tl->_hd, seen, found, depth + 1);
    return;
  }
  if (is_named(cells->_hd, "-mkMatrix")) {
    const sCons* rows = cells->_tl;
    const sCons* cols = rows != nullptr ? rows->_tl : nullptr;
    if (cols == nullptr) return;
    // Sizes rounded to the nearest whole number.
    auto size_of = [](const sAnyval* v) -> int64_t {
      if (!is_kind(v, Num)) return 0;
      const double d = as<sComplex>(v)->data.rp + 0.5;
      return d > 0 && d < 1e9 ? static_cast<int64_t>(d) : 0;
    };
    int64_t count = size_of(rows->_hd) * size_of(cols->_hd);
    for (const sCons* e = cols->_tl; e != nullptr && count-- > 0; e = e->_tl)
      collect_unknowns(e->_hd, seen, found, depth + 1);
    return;
  }
  for (const sCons* c = cells->_tl; c != nullptr; c = c->_tl)
    collect_unknowns(c->_hd, seen, found, depth + 1);
}

}  // namespace

Anyval* CProcessor::solveCall(int type, Cons* arguments) {
  ItsAllocator* gc = gc_;
  ts::gc_vector<Anyval*> args;
  for (const sCons* c = arguments; c != nullptr; c = c->_tl) args.push_back(static_cast<Anyval*>(c->_hd));
  if (args.size() < 3) throw PPError(keys::BAD_SOLVE_BLOCK);

  // The user's arguments; a string ends them and must be the last.
  ts::gc_vector<Anyval*> variables;
  Anyval* trailing = value_of(make_number(gc, 0, 0));
  for (size_t i = 3; i < args.size(); ++i) {
    if (is_kind(args[i], Str)) {
      if (i + 1 != args.size()) throw PPError(keys::BAD_SOLVE_BLOCK);
      trailing = args[i];
      break;
    }
    variables.push_back(args[i]);
  }

  Anyval* objective = nullptr;
  if (type == FIND || type == MINERR) {
    objective = value_of(aString::mk(gc, keys::NO_OBJECTIVE));
  } else {
    if (variables.empty()) throw PPError(keys::BAD_SOLVE_BLOCK);
    objective = variables.front();
    variables.erase(variables.begin());
    if (variables.empty()) throw PPError(keys::BAD_SOLVE_BLOCK);
  }

  // The unknowns, and per argument the shape lambda over the unknowns it introduces.
  ts::gc_vector<Anyval*> unknowns;
  ts::gc_vector<Anyval*> shapes;
  for (Anyval* item : variables) {
    ts::gc_vector<Anyval*> introduced;
    collect_unknowns(item, unknowns, introduced, 0);
    ts::gc_vector<Anyval*> reversed(introduced.rbegin(), introduced.rend());
    shapes.push_back(replacer_.Replace("(%lambda %replace0 %replace1)", 2, list_of(gc, reversed), item));
  }
  if (unknowns.empty()) throw PPError(keys::BAD_SOLVE_BLOCK);
  Cons* u = chain_of(gc, unknowns);

  // Inside a function the objective also takes the function's other parameters.
  if (parameters_ != nullptr && !is_kind(objective, Str)) {
    ts::gc_vector<Anyval*> call_args = unknowns;
    for (const sCons* p = parameters_; p != nullptr; p = p->_tl)
      if (!is_kind(p->_hd, Id) || !contains_name(unknowns, p->_hd))
        call_args.push_back(static_cast<Anyval*>(p->_hd));
    objective = anyval_format(gc, "(-lambda %c (%a ^%c))", u, objective, chain_of(gc, call_args));
  }

  if (legacy()) {
    Anyval* leading[3] = {args[0], args[1], args[2]};
    return legacySolveCall(leading, type, objective, u, chain_of(gc, variables),
                           chain_of(gc, shapes), trailing);
  }

  Cons* relations = nullptr;
  Cons* constraints = blockConstraints(value_of(aList::mk(gc, u, 0)), &relations);
  ts::gc_vector<Anyval*> wrapped;
  for (const sCons* c = constraints; c != nullptr; c = c->_tl)
    wrapped.push_back(anyval_format(gc, "(-SYMBOLIC_EVAL %a)", static_cast<Anyval*>(c->_hd)));

  Anyval* cs = anyval_format(
      gc, "(-symbolic_switch    (-NUMERIC_EVAL (-mkListOfUV ^%c))    (-mkListWithUnits ^%c) )",
      chain_of(gc, wrapped), constraints);
  Anyval* rs = replacer_.Replace(
      "(%NUMERIC_EVAL %replace0)", 1,
      value_of(aList::mk(gc, Cons::mk(gc, value_of(aIdentifier::mk(gc, "-mkList")), relations), 0)));
  Anyval* count = value_of(make_number(gc, static_cast<double>(unknowns.size()), 0));
  Anyval* guess_values = replacer_.Replace(
      "(%NUMERIC_EVAL %replace0)", 1,
      value_of(aList::mk(gc, Cons::mk(gc, value_of(aIdentifier::mk(gc, "-mkListWithUnits")), u), 0)));
  Anyval* gt = anyval_format(gc, "(-symbolic_switch 0 %a)",
                             anyval_format(gc, "(-lambda () %a)", guess_values));
  Anyval* answers = anyval_format(gc, "(-lambda %c (-NUMERIC_EVAL (-mkListOfUV ^%c)))", u,
                                  chain_of(gc, variables));
  Anyval* uv = anyval_format(
      gc, "(-symbolic_switch   (-NUMERIC_EVAL (-mkListOfUV %a))   (-mkListWithUnits %a) )",
      answers, answers);
  Anyval* gs = replacer_.Replace("(%symbolic_switch %replace0 %replace1)", 2,
                                 anyval_format(gc, "(-NUMERIC_EVAL (-mkListOfUV ^%c))",
                                               chain_of(gc, shapes)),
                                 value_of(make_number(gc, 0, 0)));
  Anyval* definition_cell =
      anyval_format(gc, "(-lambda () (-NUMERIC_EVAL          (-mkListWithUnits 1)))");

  Anyval* solve = anyval_format(
      gc, "(-Solve %a %a %a %n %a %a %a %a %a %a 0 %n %a %a %a)", args[0], args[1], args[2],
      type == MINERR ? 1 : 0, objective, cs, rs, count, gt, uv, type == MAXIMIZE ? 1 : 0, gs,
      trailing, definition_cell);

  Anyval* temporary = value_of(aIdentifier::mk(gc, "-solve-tmp"));
  if (subscriptIndices_ != nullptr)
    temporary = anyval_format(gc, "(-SUBSCRIPT %a %c)", temporary, subscriptIndices_);
  Anyval* answer = anyval_format(gc, "(-symbolic_switch %a %a)", solve,
                                 anyval_format(gc, "(-GetNth   (-mkListOfUV %a) 0)", solve));
  Anyval* right = answer;
  if (parameters_ != nullptr)
    right = anyval_format(
        gc,
        " (-mkMatrix 2 1    (-lambda %c (-SUBSCRIPT %a (%a %a)))   (-lambda %c (-SUBSCRIPT %a "
        "(%a %a))) )",
        parameters_, answer, anyval_format(gc, "(-plus 0 ORIGIN)"),
        anyval_format(gc, "(-plus 0 ORIGIN)"), parameters_, answer,
        anyval_format(gc, "(-plus 1 ORIGIN)"), anyval_format(gc, "(-plus 0 ORIGIN)"));
  solveRequest_ = ceComputeRequest::mk(
      gc, Defn::mk(gc, anyval_format(gc, "(-mkMatrix 2 1 %a ERR)", temporary), right), false);

  if (parameters_ != nullptr) return anyval_format(gc, "(%a ^%c)", temporary, parameters_);
  return anyval_format(gc, "(-RAW_ERROR %a)", temporary);
}
