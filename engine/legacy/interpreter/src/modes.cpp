// Numeric and symbolic evaluation modes. In symbolic mode names bound to nothing stand for
// themselves; a built-in applied to such a value or to a function, or a name applied to
// anything, goes to the symbolic kernel, and without the kernel in the run stays the
// application form.
#include <cstring>

#include "evaluator.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

// A function counts: the built-ins that take one (the integral and derivative operators) ask the
// kernel in symbolic mode, and a function's symbolic request must not come back to them.
bool is_symbolic(const sAnyval* v) {
  return is_kind(v, Id) || is_kind(v, List) || is_kind(v, SymExpr) || is_kind(v, Lam);
}

}  // namespace

Anyval* Evaluator::eval_in_mode(Anyval* expression, Anyval* frame, bool symbolic) {
  const bool was = symbolic_;
  const bool outer = outer_symbolic_;
  outer_symbolic_ = symbolic_;
  symbolic_ = symbolic;
  Anyval* v = eval(expression, frame);
  symbolic_ = was;
  outer_symbolic_ = outer;
  return v;
}

Anyval* Evaluator::eval_pop_mode(Anyval* form, Anyval* frame) {
  const bool was = symbolic_;
  symbolic_ = outer_symbolic_;
  Anyval* v = eval(static_cast<Anyval*>(as<sPopMode>(form)->_expression), frame);
  symbolic_ = was;
  return v;
}

Anyval* Evaluator::symbolic_application(Anyval* f, Anyval** args, int32_t n, int32_t location) {
  const char* name = nullptr;
  if (is_kind(f, Fun) && as<sFunction>(f)->data.english_name != nullptr)
    name = as<sFunction>(f)->data.english_name->data.val;
  else if (is_kind(f, Id))
    name = identifier_name(f);
  else if (is_kind(f, SymExpr))
    name = as<sSymbolicExpression>(f)->data.val;
  if (name == nullptr) return nullptr;
  // The until check of element assignments gives its first argument back.
  if (std::strcmp(name, "-stupid_idiot_untilcheck") == 0) return n > 0 ? args[0] : nullptr;
  // A built-in applied to numbers only computes; applied to a symbolic value it goes to the
  // kernel, and without the kernel it is the application form. A name goes to the kernel.
  bool any = false;
  for (int32_t k = 0; k < n && !any; ++k) any = is_symbolic(args[k]);
  if (is_kind(f, Fun) && !any) return nullptr;
  if (s_.symbolic == nullptr && !is_kind(f, Fun)) return nullptr;
  Cons* cells = nullptr;
  for (int32_t k = n; k-- > 0;) cells = Cons::mk(s_.gc, args[k], cells);
  Anyval* form = value_of(aList::mk(s_.gc, Cons::mk(s_.gc, value_of(aIdentifier::mk(s_.gc, name)), cells), location));
  if (s_.symbolic == nullptr) return form;
  return through_kernel(form, location);
}

Anyval* Evaluator::through_kernel(Anyval* form, int32_t location) {
  // The answer is the kernel's text; the worksheet (and tsrycalc) read it when they show it.
  sAnyval* answer = nullptr;
  sAnyval* inputs[1] = {form};
  try {
    s_.symbolic->Eval(&ctx_, 1, inputs, &answer);
  } catch (...) {
    answer = nullptr;
  }
  if (answer == nullptr) return error(keys::UNKNOWN_ERROR_CAPITAL, location);
  return is_kind(answer, Err) ? located(static_cast<Anyval*>(answer), location) : static_cast<Anyval*>(answer);
}

}  // namespace legacy
