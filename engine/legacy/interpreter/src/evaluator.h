// One evaluation run: the kind dispatch over core forms, applications of built-in and user
// functions, and the call-back (IXfnToCore) that function packs reach the run through.
#pragma once

#include <cstdint>

#include "legacy/interpreter.h"
#include "values/engine_callback.h"
#include "values/pack_protocol.h"

namespace legacy {

class Evaluator final : public IXfnToCore {
 public:
  explicit Evaluator(const RunSettings& settings) : s_(settings), ctx_{settings.gc, this} {}

  // The value of a core form in a frame (null: the top level).
  Anyval* eval(Anyval* form, Anyval* frame);
  // Applies a function value to n arguments (an error value for anything not applicable).
  Anyval* apply(Anyval* f, Anyval** args, int32_t n, int32_t location);

  // ---- IXfnToCore: not reference counted ----
  HRESULT QueryInterface(REFIID, void** out) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  HRESULT EvalLambda(sLambda* function, sCons* args, sAnyval** out) override;
  HRESULT RegisterFunction(sAnyval** slot) override;
  HRESULT RegisterLocal(sAnyval** slot) override;
  HRESULT UnregisterLocal(sAnyval** slot) override;
  HRESULT UnregisterFunction() override;
  HRESULT SetSeed(int32_t seed) override;
  HRESULT GetSeed(int32_t* seed) override;
  HRESULT ContinuingAction(int32_t may_interrupt) override;
  HRESULT DeleteIfNeeded(sAnyval** value) override;
  HRESULT EvalLambda1(sLambda* function, sAnyval* a, sAnyval** out) override;
  HRESULT EvalLambda2(sLambda* function, sAnyval* a, sAnyval* b, sAnyval** out) override;
  HRESULT GetUnitSystem(int32_t* system) override;
  HRESULT EvalLambdaByRef(sLambda* function, sCons* args, sAnyval** out) override;
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override;
  HRESULT EvalLambdaInEnv(sLambda* function, sAnyval* env, sAnyval** out) override;
  HRESULT GetExactEquality(int32_t* exact) override;

 private:
  Anyval* eval_identifier(Anyval* form, Anyval* frame);
  Anyval* eval_application(Anyval* form, Anyval* frame);
  Anyval* eval_if(Anyval* form, Anyval* frame);
  Anyval* eval_let(Anyval* form, Anyval* frame);
  Anyval* call_builtin(Anyval* f, Anyval** args, int32_t n, int32_t location);
  Anyval* call_lambda(sLambda* lambda, Anyval** args, int32_t n, int32_t location);
  // With the vectorize flag set: true when f applies element by element.
  bool applies_elementwise(const Anyval* f) const;
  // f over the elements of its matrix arguments; *applied false (and null) when no argument
  // is a matrix.
  Anyval* apply_elementwise(Anyval* f, Anyval** args, int32_t n, int32_t location, bool* applied);
  Anyval* error(const char* key, int32_t location, int32_t argument = 0);
  // The error with the location given when it has none yet.
  Anyval* located(Anyval* error, int32_t location);
  bool interrupted();

  RunSettings s_;
  bool vectorize_ = false;  // inside a vectorize form
  XfnCallContext ctx_;
};

}  // namespace legacy
