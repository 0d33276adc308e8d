// What the entries of the number-or-vector built-ins share: the argument classes, the error of
// an argument of the wrong class, and the guard that answers a failed allocation.
#pragma once

#include <utility>

#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

// A number, a one-column matrix, any other matrix, a function-like value (function, lambda,
// range), other.
enum class ArgKind { Number, Vector, Matrix, Callable, Other };

inline ArgKind arg_kind(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return ArgKind::Other;
  switch (v->type) {
    case Num:
      return ArgKind::Number;
    case Mat:
      return reinterpret_cast<const sMatrix*>(v)->data.dims[1] == 1 ? ArgKind::Vector
                                                                     : ArgKind::Matrix;
    case Fun:
    case Lam:
    case Rng:
      return ArgKind::Callable;
    default:
      return ArgKind::Other;
  }
}

// "illegal context" for a function-like argument, else `key`.
inline Anyval* kind_error(XfnCallContext* ctx, ArgKind k, const char* key, int argno) {
  return error_value(ctx, k == ArgKind::Callable ? keys::ILLEGAL_CONTEXT : key, argno);
}

// Runs body; an allocation that fails gives the shared "out of memory" error value instead
// of leaving the pack as an exception.
template <class F>
auto allocation_safe(F&& body) -> decltype(body()) {
  using R = decltype(body());
  try {
    return std::forward<F>(body)();
  } catch (const gc_alloc_failure&) {
    return reinterpret_cast<R>(sError_OutOfMemory);
  }
}

// guarded_entry with allocation failures caught.
template <class F>
auto allocation_safe_entry(XfnCallContext* ctx, F&& body) -> decltype(body()) {
  return allocation_safe([&] { return guarded_entry(ctx, std::forward<F>(body)); });
}
