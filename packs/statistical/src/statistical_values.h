// Small value helpers of the statistics pack: kind tests, new numbers and real matrices, and
// the entry guard (the shared one, plus allocation failures as the shared error value).
#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/views.h"

namespace statistical {

inline BaseType kind_of(const void* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : static_cast<const sAnyval*>(v)->type;
}

// Functions, lambdas and ranges: the kinds reported as "illegal context".
inline bool is_function_like(const void* v) {
  const BaseType k = kind_of(v);
  return k == Fun || k == Lam || k == Rng;
}

inline bool holds_nested(const aMatrix* m) { return (m->_flags & MATRIX_HAS_EMBEDDED) != 0; }

// Element (i, j) of the real plane (0 without one).
inline double real_at(const aMatrix* m, int64_t i, int64_t j = 0) {
  return m->data.rvp ? m->data.rvp[i + j * m->_anr] : 0.0;
}
// The first column of m's real plane where it lies, or m->rows() zeros held in `zeros` when m
// has no real plane.
inline const double* first_column(const aMatrix* m, std::vector<double>& zeros) {
  if (m->data.rvp != nullptr) return m->data.rvp;
  zeros.assign(static_cast<size_t>(m->rows()), 0.0);
  return zeros.data();
}
inline double imag_at(const aMatrix* m, int64_t i, int64_t j = 0) {
  return m->data.ivp ? m->data.ivp[i + j * m->_anr] : 0.0;
}

// A new number; allocation failure raises gc_alloc_failure.
aComplex* new_number(XfnCallContext* ctx, double re, double im = 0);
// A new compact rows x cols real matrix with a zeroed plane from the collector; allocation
// failure raises gc_alloc_failure, a plane beyond the 32-bit size field "size too large".
aMatrix* new_real_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols = 1);
// The same with a zeroed imaginary plane too.
aMatrix* new_complex_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols = 1);

// Polls the engine; throws "interrupted" when the user asked to stop.
void poll(XfnCallContext* ctx);
// True when the engine says stop (callers report "interrupted" their own way).
bool stop_requested(XfnCallContext* ctx);

// The entry frame: the shared guard and catches, and an allocation failure as the shared
// out-of-memory error value.
template <class F>
Anyval* entry(XfnCallContext* ctx, F&& body) {
  try {
    return guarded_entry(ctx, [&]() -> Anyval* { return value_of(body()); });
  } catch (const std::bad_alloc&) {
    return value_of(sError_OutOfMemory);
  }
}

}  // namespace statistical
