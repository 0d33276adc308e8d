// Operator forms rewritten before translation (chained comparisons, "-and", "-or"), and the
// implicit arguments of built-ins supplied where the call is compiled.
#include <cstdio>
#include <cstring>

#include "legacy/builtin_constants.h"
#include "scope_stack.h"
#include "translation.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

const char* const BINARY_COMPARISON_HEADS[] = {"-lthan", "-LTEQ", "-gthan", "-GTEQ", "-EQUALS", "-NOTEQUALS"};

Anyval* operator_name(ItsAllocator* gc, const char* name, int32_t location) {
  return value_of(aIdentifier::mk(gc, name, location));
}

// A comparison of exactly two operands.
bool is_binary_comparison(const sAnyval* v) {
  if (!is_kind(v, List)) return false;
  const sCons* cells = as<sList>(v)->_list;
  const char* head = cells != nullptr ? identifier_name(cells->_hd) : nullptr;
  if (head == nullptr || list_length(cells) != 3) return false;
  for (const char* h : BINARY_COMPARISON_HEADS)
    if (std::strcmp(h, head) == 0) return true;
  return false;
}

// Operands in source order and operators outermost first (the second operand is walked first,
// each operand that is itself a comparison walked again).
void collect_comparisons(ItsAllocator* gc, const sAnyval* relation, Cons** operands, Cons** operators) {
  const sCons* cells = as<sList>(relation)->_list;
  for (sAnyval* x : {cells->_tl->_tl->_hd, cells->_tl->_hd}) {
    if (is_binary_comparison(x))
      collect_comparisons(gc, x, operands, operators);
    else
      *operands = Cons::mk(gc, static_cast<Anyval*>(x), *operands);
  }
  *operators = Cons::mk(gc, value_of(aEvalLiteral::mk(gc, static_cast<Anyval*>(cells->_hd))), *operators);
}

}  // namespace

Anyval* comparison_chain_form(ItsAllocator* gc, const Anyval* v) {
  if (!is_binary_comparison(v)) return nullptr;
  Cons* operands = nullptr;
  Cons* operators = nullptr;
  collect_comparisons(gc, v, &operands, &operators);
  if (list_length(operators) < 2) return nullptr;
  const int32_t location = as<sList>(v)->_error;
  Anyval* ops = value_of(aList::mk(gc, Cons::mk(gc, operator_name(gc, "-mkList", 0), operators), location));
  Anyval* numeric = value_of(aList::mk(gc, cons_list_of(gc, 2, operator_name(gc, "-NUMERIC_EVAL", 0), ops), 0));
  Cons* cells = Cons::mk(gc, operator_name(gc, "-EvalBoolSequence", 0), Cons::mk(gc, numeric, operands));
  return value_of(aList::mk(gc, cells, location));
}

Anyval* logical_form(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  const char* head = cells != nullptr ? identifier_name(cells->_hd) : nullptr;
  if (head == nullptr || list_length(cells) != 3) return nullptr;
  const bool is_and = std::strcmp(head, "-and") == 0;
  if (!is_and && std::strcmp(head, "-or") != 0) return nullptr;
  Anyval* a = static_cast<Anyval*>(cells->_tl->_hd);
  Anyval* b = static_cast<Anyval*>(cells->_tl->_tl->_hd);
  if (t.inside_vectorize) {
    Anyval* op = operator_name(t.gc, is_and ? "-and_func" : "-or_func", 0);
    return value_of(aList::mk(t.gc, cons_list_of(t.gc, 3, op, a, b), list->_error));
  }
  // The second operand is a function of a dummy parameter, called only when it decides.
  Anyval* parameter = operator_name(t.gc, "-foobarvar", list->_error);
  Anyval* lambda = value_of(aList::mk(
      t.gc,
      cons_list_of(t.gc, 3, operator_name(t.gc, "-lambda", 0),
                   value_of(aList::mk(t.gc, cons_list_of(t.gc, 1, parameter), 0)), b),
      list->_error));
  Anyval* op = operator_name(t.gc, is_and ? "-and_op" : "-or_op", 0);
  return value_of(aList::mk(t.gc, cons_list_of(t.gc, 3, op, a, lambda), list->_error));
}

namespace {

// The value of one implicit argument: for a setting (TOL, ORIGIN ...) the worksheet's
// definition of its name where one is visible, else the engine's setting; any other name (CWD)
// is passed as the name itself, as the interpreter passes it.
Anyval* implicit_argument(Translation& t, Anyval* name) {
  const char* text = identifier_name(name);
  if (text == nullptr || !is_builtin_constant(text)) return value_of(aEvalLiteral::mk(t.gc, name));
  sLocalDef slot{};
  if (find_local(text, &slot) || defining_entry(t.entry, text) != nullptr)
    return translate_identifier(t, value_of(aIdentifier::mk(t.gc, text)), Position::Value);
  aIdentifier* id = aIdentifier::mk(t.gc, text);
  id->_idtype = ID_CONSTANT;
  return value_of(id);
}

}  // namespace

Anyval* builtin_value_form(Translation& t, Anyval* f) {
  if (!is_kind(f, Fun)) return nullptr;
  const sFunction* function = as<sFunction>(f);
  const int hidden = list_length(function->data._hidden_args);
  if (hidden == 0 || function->_arity == 0) return nullptr;
  // (-lambda -IgnoreVectorizeOp (p1 ... pk) (f p1 ... pk)): the call supplies the rest.
  Cons* params = nullptr;
  for (int k = function->_arity - hidden; k > 0; --k) {
    char name[32];
    std::snprintf(name, sizeof name, "-explicit%d", k);
    params = Cons::mk(t.gc, operator_name(t.gc, name, 0), params);
  }
  Anyval* call = value_of(aList::mk(t.gc, Cons::mk(t.gc, f, params), 0));
  Cons* form = cons_list_of(t.gc, 4, operator_name(t.gc, "-lambda", 0), operator_name(t.gc, "-IgnoreVectorizeOp", 0),
                            value_of(aList::mk(t.gc, params, 0)), call);
  return value_of(aList::mk(t.gc, form, 0));
}

Cons* with_implicit_arguments(Translation& t, Anyval** f, Cons* args) {
  if (!is_kind(*f, Fun)) return args;
  const sFunction* function = as<sFunction>(*f);
  const sCons* hidden = function->data._hidden_args;
  if (hidden == nullptr || function->_arity == 0) return args;
  if (list_length(args) + list_length(hidden) != function->_arity) return args;
  Cons** tail = &args;
  while (*tail != nullptr) tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  for (const sCons* h = hidden; h != nullptr; h = h->_tl) {
    *tail = Cons::mk(t.gc, implicit_argument(t, static_cast<Anyval*>(h->_hd)), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  // The function as called: its implicit arguments are given.
  sXfnFuncInfo record = function->data;
  record._hidden_args = nullptr;
  *f = value_of(aFunction::mk(t.gc, record, static_cast<Anyval*>(function->builtins)));
  return args;
}

}  // namespace legacy
