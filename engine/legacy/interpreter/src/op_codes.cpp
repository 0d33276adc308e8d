// Op codes: a built-in applied to one or two operands, and the conditional. Multiplication and
// division have no short cut for a zero left operand: 0 * M is the zero matrix of M's shape
// and 0 / 0 the division's own answer.
#include "legacy/op_codes.h"

#include "evaluator.h"
#include "value_stack.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

Anyval* Evaluator::eval_op_code(Anyval* form, Anyval* frame) {
  const sOpCode* code = as<sOpCode>(form);
  if (code->func == OP_CONDITIONAL) {
    Anyval* test = eval_condition(static_cast<Anyval*>(code->Params[0]), frame);
    if (unwinding(test)) return test;
    return eval(static_cast<Anyval*>(IsTrue(test) ? code->Params[1] : code->Params[2]), frame);
  }
  if (code->func == OP_RANGE_ASSIGN) return eval_range_assign(code, frame);
  if (op_code_name(code) == nullptr) return error(keys::ILLEGAL_FUNCTION_VALUE, code->iparam1);
  bool general = false;
  switch (code->func) {
    case OP_UNARY_GENERAL:
    case OP_DYADIC_GENERAL:
    case OP_MULT_DIV_GENERAL: general = true; break;
    case OP_UNARY_DISPATCH:
    case OP_DYADIC_DISPATCH:
    case OP_MULT_DISPATCH:
    case OP_DIV_DISPATCH: general = symbolic_; break;
    default: break;
  }
  const int32_t n = code->Params[1] != nullptr ? 2 : 1;
  const int32_t location = code->iparam1;
  const size_t depth = ValueStack::depth();
  if (!ValueStack::has_room(static_cast<size_t>(n) + 1)) return error(keys::STACK_OVERFLOW, location);
  Anyval* result = nullptr;
  ValueStack::push(static_cast<Anyval*>(code->Params[3]));
  const size_t base = ValueStack::depth();
  for (int32_t k = 0; k < n && result == nullptr; ++k) {
    Anyval* v = eval(static_cast<Anyval*>(code->Params[k]), frame);
    if (jump_ != Jump::None) result = v;
    else if (is_error(v)) result = located(v, location);
    else ValueStack::push(v);
  }
  if (result == nullptr) {
    Anyval* f = *ValueStack::slot(base - 1);
    if (general) result = symbolic_application(f, ValueStack::slot(base), n, location);
    if (result == nullptr) result = apply(f, ValueStack::slot(base), n, location);
  }
  ValueStack::cut(depth);
  return result;
}

}  // namespace legacy
