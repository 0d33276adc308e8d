// Calls of function values through the engine's call-back, for the higher-order built-ins.
#pragma once

#include <initializer_list>

#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace xfn_mapping {

// f applied to the arguments, first argument first, each call with a fresh chain of
// allocator cells. False when the engine refuses the call (or there is no engine).
inline bool call_function(XfnCallContext* ctx, Anyval* f, std::initializer_list<Anyval*> args,
                          Anyval*& result) {
  if (ctx->callback == nullptr) return false;
  Cons* chain = nullptr;
  for (auto it = std::rbegin(args); it != std::rend(args); ++it)
    chain = Cons::mk(ctx->gc, *it, chain);
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(f), chain, &out))) return false;
  result = static_cast<Anyval*>(out);
  return true;
}

// A test's answer is false only when it is a number with both parts exactly 0.
inline bool is_true(const sAnyval* answer) {
  if (answer == nullptr || is_pseudo_pointer(answer) || answer->type != Num) return true;
  const scalar_val& z = as<sComplex>(answer)->data;
  return !(z.rp == 0 && z.ip == 0);
}

}  // namespace xfn_mapping
