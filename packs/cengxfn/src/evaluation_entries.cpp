// Compiling and evaluating values through the engine's call-back, environments for
// compilation, notifications to components, the collector's generation and big numbers.
#include <cmath>

#include "cengxfn/compile.h"
#include "collector/garbage_collector.h"
#include "entries.h"
#include "pack_values.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/environment.h"
#include "valuehelpers/value_casts.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace {

using namespace cengxfn;

}  // namespace

Anyval* CompileAndEval(XfnCallContext* ctx, Anyval* environment, Anyval* source) {
  return guarded(ctx, [&]() -> Anyval* {
    sAnyval* compiled = engine_compile(ctx, environment, source);
    if (compiled == nullptr) throw keys::COULD_NOT_COMPILE;
    sAnyval* out = engine_eval_in_env(ctx, compiled, environment);
    if (out == nullptr) throw keys::UNKNOWN_ERROR;
    return static_cast<Anyval*>(out);
  });
}

Anyval* Evaluate(XfnCallContext* ctx, Anyval* value) {
  return guarded(ctx, [&]() -> Anyval* {
    if (runs_in_environment(value)) {
      sAnyval* out = engine_eval_in_env(ctx, value, value_of(sComplexOne));
      if (out == nullptr) throw keys::UNKNOWN_ERROR;
      return static_cast<Anyval*>(out);
    }
    aLambda* wrapper = aLambda::mk(ctx->gc, nullptr, value, nullptr, nullptr, 0, 0, 0u, nullptr);
    sAnyval* out = nullptr;
    if (ctx->callback != nullptr) ctx->callback->EvalLambda(wrapper, nullptr, &out);
    return out != nullptr ? static_cast<Anyval*>(out) : value;
  });
}

Anyval* ConvertBigComplex2ComplexTrunc(ItsAllocator* gc, Anyval* big) {
  return big_number_to_complex(gc, big);
}

Anyval* ConvertBigComplex2ComplexTrunc(XfnCallContext* ctx, Anyval* big) {
  return ConvertBigComplex2ComplexTrunc(ctx->gc, big);
}

namespace cengxfn {

Anyval* dims_like_compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source) {
  return guarded(ctx, [&] { return Compile(ctx, environment, source); });
}

Anyval* make_environment(XfnCallContext* ctx, Anyval* bindings) {
  return guarded(ctx, [&]() -> Anyval* {
    if (!is_kind(bindings, List)) throw keys::MUST_BE_LIST_ARG[1];
    return make_table_env(ctx->gc, cells_of(bindings));
  });
}

Anyval* notify_intermediate(XfnCallContext* ctx, Anyval* component, Anyval* number,
                            Anyval* value) {
  return guarded(ctx, [&]() -> Anyval* {
    if (!is_kind(component, Component) || as<sComponent>(component)->data == nullptr ||
        !is_kind(number, Num))
      return value;
    const auto step = static_cast<intptr_t>(std::trunc(real_part(number) + 0.5));
    void* object = nullptr;
    if (FAILED(as<sComponent>(component)->data->QueryInterface(ITsxComponent::iid, &object)) ||
        object == nullptr)
      return value;
    auto* target = static_cast<ITsxComponent*>(object);
    // The step number travels as a plain integer in a value slot, as components expect.
    sAnyval* inputs[3] = {value_of(sComplexTwo), reinterpret_cast<sAnyval*>(step), value};
    sAnyval* ignored = nullptr;
    target->Eval(ctx, 3, inputs, &ignored);
    target->Release();
    return value;
  });
}

Anyval* collector_generation(XfnCallContext* ctx, Anyval*) {
  return guarded(ctx, [&]() -> Anyval* {
    void* object = nullptr;
    if (FAILED(ctx->gc->QueryInterface(IGarbageCollector::iid, &object)) || object == nullptr)
      throw keys::UNKNOWN_ERROR;
    auto* collector = static_cast<IGarbageCollector*>(object);
    const HRESULT answer = collector->Generation(-999);
    collector->Release();
    return number(ctx->gc, static_cast<double>(answer));
  });
}

Anyval* obsolete_function2(XfnCallContext* ctx, Anyval*, Anyval*) {
  return error_value(ctx, keys::OBSOLETE_FUNCTION);
}

Anyval* obsolete_function3(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*) {
  return error_value(ctx, keys::OBSOLETE_FUNCTION);
}

}  // namespace cengxfn
