// Small helpers of the comparison, logical, summation and engine-support families: kind
// tests that accept null, truth values, element reads and calls of function values.
#pragma once

#include <cstdint>

#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/views.h"

namespace xfn_support {

// The kind of a value; AUnknown for null and pseudo-pointers.
inline BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}
inline bool is_kind(const sAnyval* v, BaseType kind) { return kind_of(v) == kind; }
// A function, lambda or range: "illegal context" where a value is wanted.
inline bool is_callable(const sAnyval* v) {
  const BaseType k = kind_of(v);
  return k == Fun || k == Lam || k == Rng;
}
// A matrix of one column.
inline bool is_vector(const sAnyval* v) {
  return is_kind(v, Mat) && reinterpret_cast<const sMatrix*>(v)->data.dims[1] == 1;
}

// A number is false when both its parts are 0.
inline bool number_truth(const scalar_val& z) { return z.rp != 0 || z.ip != 0; }

// The shared number 1 or 0.
inline Anyval* shared_truth(bool b) {
  return reinterpret_cast<Anyval*>(b ? sComplexOne : sComplexZero);
}
inline Anyval* shared_truth(int b) { return shared_truth(b != 0); }
// A new number 1 or 0.
Anyval* new_truth(XfnCallContext* ctx, bool b);

// Element (i, j) of a matrix; absent planes read as 0. The real part may be embedded.
inline scalar_val element(const sMatrix* m, int64_t i, int64_t j) {
  const int64_t k = i + j * m->_anr;
  return {m->data.rvp != nullptr ? m->data.rvp[k] : 0.0,
          m->data.ivp != nullptr ? m->data.ivp[k] : 0.0};
}

// Applies a function or lambda value to a chain of arguments through the engine. The
// result value, or null when the call itself failed (no engine, a negative answer or no
// value stored).
Anyval* call_function(XfnCallContext* ctx, Anyval* f, sCons* args);
// The same with one number argument, held on this call's stack.
Anyval* call_function(XfnCallContext* ctx, Anyval* f, double x);

// Offers a temporary value back to the engine (it may reclaim it).
void offer_for_deletion(XfnCallContext* ctx, Anyval* v);
// True when the engine reports that the user asked to stop.
bool interrupted(XfnCallContext* ctx);

}  // namespace xfn_support
