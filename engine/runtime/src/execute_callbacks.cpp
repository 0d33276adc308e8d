// The evaluator as the call-back of function packs (IXfnToCore). Nothing thrown inside an
// evaluation crosses back into a pack: every failure becomes the error value in *out.
#include "compiler/compiler.h"
#include "platform/out_value.h"
#include "runtime/components.h"
#include "runtime/execute.h"
#include "callback_guard.h"
#include "values/constants.h"
#include "values/errors.h"


Execute::Word* Execute::push_list(const sCons* list, int32_t* n) {
  *n = list_length(list);
  make_room(static_cast<size_t>(*n));
  sp_ -= *n;
  Word* first = sp_ + 1;
  int32_t k = 0;
  for (const sCons* c = list; c != nullptr; c = c->_tl) first[k++] = static_cast<Anyval*>(c->_hd);
  return first;
}

HRESULT Execute::EvalLambda(sLambda* f, sCons* args, sAnyval** out) {
  return guarded(*this, out, [&] {
    ExecuteState saved(*this);
    int32_t n = 0;
    Word* argv = push_list(args, &n);
    Anyval* result = nullptr;
    const int32_t flag = copying_apply(value_of(f), argv, n, &result);
    *out = result;
    return flag;
  });
}

HRESULT Execute::EvalLambdaN(sLambda* f, sAnyval** out, int32_t count, sAnyval* const* args) {
  return guarded(*this, out, [&] {
    ExecuteState saved(*this);
    make_room(static_cast<size_t>(count));
    sp_ -= count;
    Word* argv = sp_ + 1;
    for (int32_t k = 0; k < count; ++k) argv[k] = static_cast<Anyval*>(args[k]);
    Anyval* result = nullptr;
    const int32_t flag = copying_apply(value_of(f), argv, count, &result);
    *out = result;
    return flag;
  });
}

HRESULT Execute::EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) {
  return EvalLambdaN(f, out, 1, &a);
}

HRESULT Execute::EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) {
  sAnyval* args[2] = {a, b};
  return EvalLambdaN(f, out, 2, args);
}

HRESULT Execute::EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) {
  return guarded(*this, out, [&] {
    ExecuteState saved(*this);
    int32_t n = 0;
    Word* argv = push_list(args, &n);
    *out = apply(value_of(f), argv, n);
    return static_cast<HRESULT>(interrupted);
  });
}

HRESULT Execute::SetSeed(int32_t seed) {
  if (seed_ != nullptr) *seed_ = seed;
  return S_OK;
}

HRESULT Execute::GetSeed(int32_t* seed) {
  return ts::hand_out(seed, seed_ != nullptr ? *seed_ : 1);
}

HRESULT Execute::ContinuingAction(int32_t) {
  if (continue_ == nullptr) return 0;
  const HRESULT answer = continue_->FContinue();
  if (answer == S_FALSE) interrupted = 1;
  return answer;
}

HRESULT Execute::GetUnitSystem(int32_t* system) { return ts::hand_out(system, unit_system_); }

HRESULT Execute::GetExactEquality(int32_t* exact) { return ts::hand_out(exact, exact_equality_); }

HRESULT Execute::Compile(sAnyval* env, sAnyval* source, sAnyval** out) {
  if (out == nullptr) return E_POINTER;
  // The engine's own compiler when it is idle; else (a stand-in, or a compilation already
  // running in it) one made for this call.
  ITsxComponent* compiler = nullptr;
  if (auto* own = dynamic_cast<::Compiler*>(compiler_); own != nullptr && !own->busy()) {
    compiler = own;
    compiler->AddRef();
  } else {
    compiler = create_tsx_component(CLSID_Compiler, gc_);
  }
  if (compiler == nullptr) return 1;
  HRESULT hr = S_OK;
  try {
    Anyval* environment = environment_argument(static_cast<Anyval*>(env));
    if (is_kind(env, tEnv))
      environment = make_env_value(gc_, behind_table(environment_of(env), true));
    sAnyval* inputs[2] = {environment, source};
    hr = compiler->Eval(&ctx_, 2, inputs, out);
  } catch (...) {
    hr = E_FAIL;
  }
  compiler->Release();
  return hr;
}
