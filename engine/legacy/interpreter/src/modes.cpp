// Numeric and symbolic evaluation modes. Without a symbolic kernel in the run, symbolic mode
// keeps what it cannot calculate as a form: names bound to nothing stand for themselves, and a
// built-in applied to such a value is the application form.
#include "evaluator.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

bool is_symbolic(const sAnyval* v) { return is_kind(v, Id) || is_kind(v, List); }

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
  if (!is_kind(f, Fun) || as<sFunction>(f)->data.english_name == nullptr) return nullptr;
  bool any = false;
  for (int32_t k = 0; k < n && !any; ++k) any = is_symbolic(args[k]);
  if (!any) return nullptr;
  Cons* cells = nullptr;
  for (int32_t k = n; k-- > 0;) cells = Cons::mk(s_.gc, args[k], cells);
  Anyval* name = value_of(aIdentifier::mk(s_.gc, as<sFunction>(f)->data.english_name->data.val));
  return value_of(aList::mk(s_.gc, Cons::mk(s_.gc, name, cells), location));
}

}  // namespace legacy
