// Truth values and calls back into the engine shared by the comparison, logical,
// summation and engine-support families.
#include "valueops/engine_support_values.h"

#include "values/engine_callback.h"
#include "valueops/constructors.h"

namespace xfn_support {

Anyval* new_truth(XfnCallContext* ctx, bool b) {
  return reinterpret_cast<Anyval*>(mkComplex(ctx, b ? 1.0 : 0.0, 0.0));
}

Anyval* call_function(XfnCallContext* ctx, Anyval* f, sCons* args) {
  if (ctx->callback == nullptr) return nullptr;
  sAnyval* out = nullptr;
  const HRESULT hr = ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(f), args, &out);
  if (FAILED(hr) || out == nullptr || is_pseudo_pointer(out)) return nullptr;
  return static_cast<Anyval*>(out);
}

Anyval* call_function(XfnCallContext* ctx, Anyval* f, double x) {
  sComplex number{Num, {x, 0.0}};
  sCons cell{reinterpret_cast<sAnyval*>(&number), nullptr};
  return call_function(ctx, f, &cell);
}

void offer_for_deletion(XfnCallContext* ctx, Anyval* v) {
  if (ctx->callback == nullptr || v == nullptr) return;
  sAnyval* slot = v;
  ctx->callback->DeleteIfNeeded(&slot);
}

bool interrupted(XfnCallContext* ctx) {
  return ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1;
}

}  // namespace xfn_support
