// Symbolic calls through the symbolic engine, symbolic truth tests, and components used as
// functions.
#include <strings.h>

#include "runtime/execute.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"

Anyval* Execute::symbolic_apply(Anyval* f, Word* args, int32_t n) {
  if (is_named(f, "-stupid_idiot_untilcheck")) return n > 0 ? args[0] : nullptr;
  Cons* cells = nullptr;
  for (int32_t i = n - 1; i >= 0; --i) cells = Cons::mk(gc_, args[i], cells);
  Anyval* call = value_of(aList::mk(gc_, Cons::mk(gc_, f, cells), 0));
  sAnyval* result = nullptr;
  try {
    if (symbolic_ == nullptr) throw 0;
    sAnyval* inputs[1] = {call};
    symbolic_->Eval(&ctx_, 1, inputs, &result);
  } catch (...) {
    result = value_of(aError::mk(gc_, keys::UNKNOWN_ERROR_CAPITAL, 0, 0, nullptr, nullptr));
  }
  if (result == nullptr)
    result = value_of(aError::mk(gc_, keys::UNKNOWN_ERROR_CAPITAL, 0, 0, nullptr, nullptr));
  if (result->type == Err) {
    Anyval* error = attach_error_location(static_cast<Anyval*>(result), 0);
    throw ErrorCondition{{CONDITION_ERROR, error}};
  }
  return static_cast<Anyval*>(result);
}

Anyval* Execute::symbolic_apply_function(Anyval* f, Word* args, int32_t n) {
  if (is_kind(f, Fun) && as<sFunction>(f)->data.english_name != nullptr)
    f = value_of(aIdentifier::mk(gc_, as<sFunction>(f)->data.english_name->data.val));
  else if (is_kind(f, SymExpr))
    f = value_of(aIdentifier::mk(gc_, as<sSymbolicExpression>(f)->data.val));
  return symbolic_apply(f, args, n);
}

namespace {

bool is_true_text(const sAnyval* v) {
  return is_kind(v, SymExpr) && as<sSymbolicExpression>(v)->data.val != nullptr &&
         strcasecmp(as<sSymbolicExpression>(v)->data.val, "true") == 0;
}

}  // namespace

bool Execute::is_symbolically_true(Anyval* v) {
  Word args[1] = {v};
  try {
    return is_true_text(symbolic_apply(value_of(aIdentifier::mk(gc_, "_true")), args, 1));
  } catch (const ErrorCondition&) {
    return false;
  }
}

bool Execute::is_symbolically_false(Anyval* v) {
  Word args[1] = {v};
  try {
    return is_true_text(symbolic_apply(value_of(aIdentifier::mk(gc_, "_false")), args, 1));
  } catch (const ErrorCondition&) {
    return false;
  }
}

Anyval* Execute::apply_component(Anyval* f, Word* args, int32_t n) {
  IUnknown* object = as<sComponent>(f)->data;
  void* itf = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(ITsxComponent::iid, &itf)) ||
      itf == nullptr)
    raise_error(keys::COULD_NOT_EVAL_COMPONENT, 0, 0);
  auto* component = static_cast<ITsxComponent*>(itf);
  sAnyval* out = nullptr;
  try {
    component->Eval(&ctx_, n, reinterpret_cast<sAnyval**>(args), &out);
  } catch (...) {
    component->Release();
    throw;
  }
  component->Release();
  return static_cast<Anyval*>(out);
}
