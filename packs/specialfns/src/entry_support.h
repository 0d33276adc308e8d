// What every entry of the pack shares: the argument classes, error values and results.
#pragma once

#include <utility>

#include "specialfns/kernels.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/views.h"
#include "valueops/constructors.h"

namespace specialfns {

// A number, a one-column matrix, a function-like value (function, lambda, range), other.
enum class Arg { Number, Vector, Callable, Other };

inline Arg arg_kind(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return Arg::Other;
  switch (v->type) {
    case Num:
      return Arg::Number;
    case Mat:
      return reinterpret_cast<const sMatrix*>(v)->data.dims[1] == 1 ? Arg::Vector : Arg::Other;
    case Fun:
    case Lam:
    case Rng:
      return Arg::Callable;
    default:
      return Arg::Other;
  }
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
auto special_entry(XfnCallContext* ctx, F&& body) -> decltype(body()) {
  return allocation_safe([&] { return guarded_entry(ctx, std::forward<F>(body)); });
}

// "illegal context" for a function-like argument, else `key`.
inline Anyval* kind_error(XfnCallContext* ctx, Arg k, const char* key, int argno) {
  return error_value(ctx, k == Arg::Callable ? keys::ILLEGAL_CONTEXT : key, argno);
}

// A kernel result as a double; a value beyond the double range raises the overflow flag.
inline double to_double(ld v) { return static_cast<double>(v); }

inline aComplex* real_result(XfnCallContext* ctx, ld v) { return mkComplex(ctx, to_double(v), 0); }

// Throws a kernel's failure text; returns its value otherwise (read after the call).
inline ld checked(const char* failure, const ld& value) {
  if (failure) throw failure;
  return value;
}

}  // namespace specialfns
