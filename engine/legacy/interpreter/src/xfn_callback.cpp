// The call-back function packs reach a run through.
#include <vector>

#include "evaluator.h"
#include "platform/out_value.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "value_stack.h"
#include "values/message_keys.h"

namespace legacy {

HRESULT Evaluator::QueryInterface(REFIID, void** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT Evaluator::EvalLambda(sLambda* function, sCons* args, sAnyval** out) {
  if (out == nullptr) return E_POINTER;
  if (interrupted()) {
    *out = value_of(aError::mk(s_.gc, keys::INTERRUPTED, 0, 0, nullptr, nullptr));
    return S_FALSE;
  }
  // A matrix handed in may be kept by the function: it is copied before any change in place.
  for (const sCons* c = args; c != nullptr; c = c->_tl)
    if (is_kind(c->_hd, Mat)) as<sMatrix>(c->_hd)->_flags |= MATRIX_SHARED;
  const int32_t n = list_length(args);
  const size_t depth = ValueStack::depth();
  if (!ValueStack::has_room(static_cast<size_t>(n))) {
    *out = value_of(aError::mk(s_.gc, keys::STACK_OVERFLOW, 0, 0, nullptr, nullptr));
    return S_OK;
  }
  // A pack may hand in a number record of its own that it rewrites or that dies with its
  // frame: the function gets a number of its own, which it may keep.
  for (const sCons* c = args; c != nullptr; c = c->_tl)
    ValueStack::push(is_kind(c->_hd, Num)
                         ? value_of(make_number(s_.gc, as<sComplex>(c->_hd)->data.rp, as<sComplex>(c->_hd)->data.ip))
                         : static_cast<Anyval*>(c->_hd));
  *out = apply(value_of(function), ValueStack::slot(depth), n, 0);
  ValueStack::cut(depth);
  return S_OK;
}

HRESULT Evaluator::EvalLambdaByRef(sLambda* function, sCons* args, sAnyval** out) {
  return EvalLambda(function, args, out);
}

HRESULT Evaluator::EvalLambda1(sLambda* function, sAnyval* a, sAnyval** out) {
  sCons first{a, nullptr};
  return EvalLambda(function, &first, out);
}

HRESULT Evaluator::EvalLambda2(sLambda* function, sAnyval* a, sAnyval* b, sAnyval** out) {
  sCons second{b, nullptr};
  sCons first{a, &second};
  return EvalLambda(function, &first, out);
}

HRESULT Evaluator::EvalLambdaInEnv(sLambda*, sAnyval*, sAnyval** out) {
  if (out != nullptr) *out = nullptr;
  return S_FALSE;
}

// The collector scans the machine stack, so registration of a pack's locals has nothing to do.
HRESULT Evaluator::RegisterFunction(sAnyval**) { return S_OK; }
HRESULT Evaluator::RegisterLocal(sAnyval**) { return S_OK; }
HRESULT Evaluator::UnregisterLocal(sAnyval**) { return S_OK; }
HRESULT Evaluator::UnregisterFunction() { return S_OK; }
HRESULT Evaluator::DeleteIfNeeded(sAnyval**) { return S_OK; }

HRESULT Evaluator::SetSeed(int32_t seed) {
  if (s_.seed != nullptr) *s_.seed = seed;
  return S_OK;
}

HRESULT Evaluator::GetSeed(int32_t* seed) {
  return ts::hand_out(seed, s_.seed != nullptr ? *s_.seed : 1);
}

HRESULT Evaluator::ContinuingAction(int32_t) {
  return interrupted() ? 1 : 0;
}

HRESULT Evaluator::GetUnitSystem(int32_t* system) { return ts::hand_out(system, s_.unit_system); }

HRESULT Evaluator::GetExactEquality(int32_t* exact) {
  return ts::hand_out(exact, s_.exact_equality);
}

HRESULT Evaluator::Compile(sAnyval* env, sAnyval* source, sAnyval** out) {
  if (s_.compiler == nullptr) return S_FALSE;
  sAnyval* inputs[2] = {env, source};
  return s_.compiler->Eval(&ctx_, 2, inputs, out);
}

}  // namespace legacy
