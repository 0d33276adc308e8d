// Compiling values through the engine's call-back.
#include "valuehelpers/engine_compile.h"

#include "valuehelpers/value_casts.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace {

// A compiled program that must still be evaluated once in its environment.
constexpr uint32_t LAMBDA_RUN_IN_ENVIRONMENT = 0x40;

Anyval* compile_alone(XfnCallContext* ctx, sAnyval* environment, Anyval* source) {
  sAnyval* out = engine_compile(ctx, environment, source);
  if (out == nullptr) return error_value(ctx, keys::COULD_NOT_COMPILE);
  return static_cast<Anyval*>(out);
}

}  // namespace

bool runs_in_environment(const sAnyval* v) {
  return is_kind(v, Lam) && (as<sLambda>(v)->_flags & LAMBDA_RUN_IN_ENVIRONMENT) != 0;
}

sAnyval* engine_compile(XfnCallContext* ctx, sAnyval* environment, sAnyval* source) {
  if (ctx->callback == nullptr) return nullptr;
  sAnyval* out = nullptr;
  ctx->callback->Compile(environment, source, &out);
  return out;
}

sAnyval* engine_eval_in_env(XfnCallContext* ctx, sAnyval* lambda, sAnyval* environment) {
  if (ctx->callback == nullptr) return nullptr;
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambdaInEnv(as<sLambda>(lambda), environment, &out)))
    return nullptr;
  return out;
}

Anyval* Compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source) {
  const bool source_is_pair = is_kind(source, APair);
  sAnyval* env = reinterpret_cast<sAnyval*>(environment);
  sAnyval* out = engine_compile(ctx, env, source);
  if (!source_is_pair && is_kind(out, APair)) out = as<sPair>(out)->_first;
  if (runs_in_environment(out))
    out = engine_eval_in_env(ctx, out, is_kind(env, Num) ? env : value_of(sComplexOne));
  if (out == nullptr) return error_value(ctx, keys::COULD_NOT_COMPILE);
  return static_cast<Anyval*>(out);
}

Anyval* CompileSE(XfnCallContext* ctx, GlobalList* environment, Anyval* source) {
  return compile_alone(ctx, reinterpret_cast<sAnyval*>(environment), source);
}

Anyval* Compile10(XfnCallContext* ctx, Anyval* environment, Anyval* source) {
  return compile_alone(ctx, environment, source);
}
