// Values, errors and argument readers shared by the pack's entries.
//
// Inside the solvers a failure travels as a thrown error value (aError*); argument checks may
// throw a message key ("N.key" names argument N). The entry frame turns both, and a
// floating-point fault, into the call's result.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_kinds.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/views.h"

namespace odesolvers {

// A number value's parts (the caller has tested the kind).
inline const scalar_val& number_of(const void* v) {
  return static_cast<const sComplex*>(v)->data;
}
inline sAnyval* any(const void* v) { return static_cast<sAnyval*>(const_cast<void*>(v)); }

// A new error value: the key with that argument number.
aError* make_error(XfnCallContext* ctx, const char* key, int argno);
[[noreturn]] void fail(XfnCallContext* ctx, const char* key, int argno = 0);
// A copy of an error value that names argument argno (shared error values are never
// written to).
aError* with_argno(XfnCallContext* ctx, const sAnyval* error, int argno);
// Runs f; an error value it throws is thrown again naming argument argno.
template <class F>
void naming_argument(XfnCallContext* ctx, int argno, F&& f) {
  try {
    f();
  } catch (aError* e) {
    throw with_argno(ctx, reinterpret_cast<sAnyval*>(e), argno);
  }
}
// Throws the out-of-memory error value.
[[noreturn]] void fail_out_of_memory();

// Throws the floating-point fault raised so far, as the trapping unit would have at once.
void fp_poll();
// Throws "interrupted" when the user asked to stop.
void poll_interrupt(XfnCallContext* ctx);

// The largest number of doubles of one working array or result plane.
inline constexpr int64_t MAX_DOUBLES = INT32_MAX / 8;
// Throws the out-of-memory error value when count doubles cannot be held.
void check_doubles(int64_t count);
// A zeroed real rows x cols matrix (sizes checked first).
aMatrix* new_real_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols);
// The larger of a and b as the published integrators take it: a NaN in b wins, so an error
// estimate that is not a number rejects the step.
inline double nr_max(double a, double b) { return a > b ? a : b; }
inline double nr_min(double a, double b) { return a < b ? a : b; }

// Element (i, j) of a matrix plane (0 for an absent plane).
inline double& element(double* plane, int64_t stride, int64_t i, int64_t j) {
  return plane[i + stride * j];
}
double real_element(const sMatrix* m, int64_t i, int64_t j);
// A function's answer as the real numbers out[1..n]: a number when n is 1 or a real column of
// n, taken; false for any other kind. A thrown error value is the answer's own error;
// "must be real" (naming argno_complex for a column) and "array size mismatch" are thrown.
// Hidden: the module's exports stay the entries'.
[[gnu::visibility("hidden")]] bool take_reals(XfnCallContext* ctx, sAnyval* r, int n, double* out,
                                              int argno_complex = 0);

// The whole-number test of the value model on a number: 0 whole, 1 not whole (or complex),
// 2 above, 3 below the 32-bit range.
int whole_test(XfnCallContext* ctx, const void* number);
// Throws the keys of a failed whole-number test on argument argno; returns floor(x).
double require_whole(XfnCallContext* ctx, const void* number, int argno);

// A real number from a value: a number with |im| < 1e-10, or the number that the text of a
// big number (without imaginary part), a string or a symbolic text starts with. False for
// anything else.
bool read_real(const sAnyval* v, double& out);
// A whole number from a value: a number with |im| < 1e-10 within 1e-10 of a whole number (a
// magnitude above 2147483647 reads as 0), or the same rule on the text of a big number
// (without imaginary part) or a symbolic text made only of digits, blanks, '-' and '.'.
bool read_whole(const sAnyval* v, int& out);

// Runs an entry body under the floating-point guard with the catches of a built-in entry;
// an allocation failure gives the shared out-of-memory error value.
// A floating-point fault raised before a failure is thrown wins over it, as the trapping
// unit would have stopped there first.
template <class F>
Anyval* ode_entry(XfnCallContext* ctx, F&& body) {
  try {
    return guarded_entry(ctx, [&]() -> Anyval* {
      try {
        return body();
      } catch (aError*) {
        fp_poll();
        throw;
      } catch (const char*) {
        fp_poll();
        throw;
      }
    });
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}

}  // namespace odesolvers
