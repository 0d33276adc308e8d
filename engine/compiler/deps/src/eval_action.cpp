#include <cstring>

#include "compiler/action.h"
#include "compiler/environments.h"
#include "shared_programs.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

constexpr uint32_t LAMBDA_TOP_LEVEL = 0x40;

class EvalAction final : public Action {
 public:
  EvalAction(ItsAllocator* gc, Anyval* lambda, ITsxComponent* evaluator, Anyval* defaults,
             const ProgramShape* shape)
      : gc_(gc), lambda_(lambda), evaluator_(evaluator), defaults_(defaults) {
    if (shape != nullptr) shape_ = *shape;
  }

  void execute(Result* out, Environment* environment) override {
    if (Environment* table = environment_of(defaults_))
      environment = environment != nullptr ? new_env_chain(gc_, table, environment) : table;
    Anyval* value = nullptr;
    if (!evaluate(environment, &value)) {
      // No value is not a value: the failure is the result, so the chain does not run again
      // and again.
      *out = {1, mkError(gc_, keys::UNKNOWN_ERROR, 0, 0)};
      return;
    }
    if (is_kind(value, Lam) && (as<sLambda>(value)->_flags & LAMBDA_TOP_LEVEL) != 0) {
      *out = {0, new_eval_action(gc_, value, evaluator_, defaults_,
                                 shape_.holds() ? &shape_ : nullptr)};
      return;
    }
    if (shape_.holds()) value = shape_.located_result(gc_, value);
    value = map_value_leaves(gc_, &united_matrix_from_elements, value);
    if (is_kind(value, Err) && as<sError>(value)->description != nullptr &&
        std::strcmp(as<sError>(value)->description->data.val, keys::INTERRUPTED) == 0)
      throw as<aError>(value);
    *out = {1, value};
  }

 private:
  // The program's value in the environment; false where the evaluator fails. A shape's
  // program runs under the definition's names: through the shape's evaluator, else as a copy
  // under those names.
  bool evaluate(Environment* environment, Anyval** value) {
    if (shape_.holds() && shape_.evaluator() != nullptr) {
      *value = shape_.evaluator()->evaluate_program(lambda_, environment, &shape_);
      return *value != nullptr;
    }
    Anyval* program = shape_.holds() ? shape_.named_program(gc_, lambda_) : lambda_;
    sAnyval* inputs[2] = {program, make_env_value(gc_, environment)};
    sAnyval* output = nullptr;
    XfnCallContext ctx{gc_, nullptr};
    if (evaluator_ == nullptr || FAILED(evaluator_->Eval(&ctx, 2, inputs, &output))) return false;
    *value = static_cast<Anyval*>(output);
    return true;
  }

  ItsAllocator* gc_;
  Anyval* lambda_;
  ITsxComponent* evaluator_;
  Anyval* defaults_;
  ProgramShape shape_;  // the shape of a shared program, whose location codes are put back
};

}  // namespace

Action* new_eval_action(ItsAllocator* gc, Anyval* lambda, ITsxComponent* evaluator,
                        Anyval* defaults, const ProgramShape* shape) {
  return new (gc_alloc_checked(sizeof(EvalAction), gc))
      EvalAction(gc, lambda, evaluator, defaults, shape);
}

Anyval* map_value_leaves(ItsAllocator* gc, Anyval* (*convert)(ItsAllocator*, Anyval*),
                         Anyval* value) {
  if (is_kind(value, List)) {
    // Built front to back: the new cells hang from `first`, which the collector sees.
    sCons* first = nullptr;
    sCons** end = &first;
    for (const sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl) {
      Cons* cell = Cons::mk(gc, map_value_leaves(gc, convert, static_cast<Anyval*>(c->_hd)), nullptr);
      *end = cell;
      end = &cell->_tl;
    }
    return value_of(aList::mk(gc, static_cast<Cons*>(first), as<sList>(value)->_error));
  }
  if (is_kind(value, APair))
    return value_of(aPair::mk(gc, map_value_leaves(gc, convert, static_cast<Anyval*>(as<sPair>(value)->_first)),
                              map_value_leaves(gc, convert, static_cast<Anyval*>(as<sPair>(value)->_second))));
  return convert(gc, value);
}
