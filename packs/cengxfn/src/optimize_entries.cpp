// Symbolic optimisation of marked expressions: the kernel simplifies the expression and the
// simplified form replaces it when it is usable and cheaper; the owning component is told
// which form was taken.
#include "cengxfn/compile.h"
#include "cengxfn/symbolic.h"
#include "entries.h"
#include "optimize_cost.h"
#include "optimize_support.h"
#include "pack_values.h"
#include "values/engine_callback.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace cengxfn {

void notify_component(XfnCallContext* ctx, const sAnyval* component, int arity, Anyval* value) {
  if (!is_kind(component, Component) || as<sComponent>(component)->data == nullptr) return;
  void* object = nullptr;
  if (FAILED(as<sComponent>(component)->data->QueryInterface(ITsxComponent::iid, &object)) ||
      object == nullptr)
    return;
  auto* target = static_cast<ITsxComponent*>(object);
  sAnyval* inputs[2] = {value_of(sComplexOne), value};
  sAnyval* ignored = nullptr;
  target->Eval(ctx, arity, inputs, &ignored);
  target->Release();
}

Anyval* optimize(XfnCallContext* ctx, Anyval* environment, Anyval* expression) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    Anyval* params = nullptr;
    Anyval* body = nullptr;
    const bool lambda = anyval_matches(expression, "(-lambda %a %a)", &params, &body);
    auto* env = lambda ? nullptr : reinterpret_cast<GlobalList*>(environment);
    Anyval* request = anyval_format(gc, "(-SYMBOLIC_OPTIMIZE (tsry_optimize %a))",
                                    lambda ? body : expression);
    Anyval* answer = TranslateSymbolicExpression(ctx, Evaluate(ctx, Compile(ctx, env, request)));
    return lambda ? anyval_format(gc, "(-lambda %a %a)", params, answer) : answer;
  });
}

Anyval* is_optimized(XfnCallContext* ctx, Anyval*, Anyval* original, Anyval* optimized,
                     Anyval* component) {
  return guarded(ctx, [&]() -> Anyval* {
    sAnyval* value = optimized;
    if (is_kind(optimized, Lam) && ctx->callback != nullptr) {
      sAnyval* out = nullptr;
      ctx->callback->EvalLambda(as<sLambda>(optimized), nullptr, &out);
      value = out;
    }
    if (accept_optimized(original, value, ctx->gc)) {
      notify_component(ctx, component, 2, static_cast<Anyval*>(value));
      return static_cast<Anyval*>(value);
    }
    notify_component(ctx, component, 1, nullptr);
    return original;
  });
}

Anyval* dims_like_optimize(XfnCallContext* ctx, Anyval*, Anyval* expression) {
  return guarded(ctx, [&]() -> Anyval* {
    const sCons* c = cells_of(expression);
    if (c == nullptr || !is_named(c->_hd, "-lambda")) return expression;
    sCons* params = c->_tl != nullptr ? cells_of(c->_tl->_hd) : nullptr;
    const int arity = list_length(params);
    return value_of(aLambda::mk(ctx->gc, static_cast<Cons*>(params), expression, nullptr,
                                nullptr, arity, 0, 0u, nullptr));
  });
}

Anyval* dims_like_is_optimized(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval* fourth) {
  return guarded(ctx, [&] { return fourth; });
}

}  // namespace cengxfn
