// What the fourier pack's entries share: argument classes and plane helpers.
#pragma once

#include <cstdint>

#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace fourier {

inline bool is_callable(const sAnyval* v) {
  return v != nullptr && !is_pseudo_pointer(v) && (v->type == Fun || v->type == Lam || v->type == Rng);
}
inline bool is_value(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}
// "illegal context" for a function, lambda or range, else `key`.
inline Anyval* kind_error(XfnCallContext* ctx, const sAnyval* v, const char* key, int argno) {
  return error_value(ctx, is_callable(v) ? keys::ILLEGAL_CONTEXT : key, argno);
}

// A new rows x cols matrix over planes of the collector; im null for a real one. Null planes
// mean out of memory. The elements are not set: the caller writes every one.
struct Planes {
  double* re = nullptr;
  double* im = nullptr;
};
Planes new_planes(XfnCallContext* ctx, int64_t count, bool complex);
aMatrix* adopt(XfnCallContext* ctx, int rows, int cols, const Planes& p);

}  // namespace fourier
