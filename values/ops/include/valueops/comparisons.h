// The ordering comparisons (greater, greater-or-equal, less, less-or-equal) of numbers,
// strings and vectors, and the process-wide tie mode their kernels read.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Tie mode -------------------------------------------------------------------------
// The ValueComparer mode of the ordering kernels' tie test, process-wide (initially 2,
// approximate). gthan, gthaneq, lthan and lthaneq set it from the engine; the Ex forms read it.
int32_t ordering_tie_mode();
void set_ordering_tie_mode(int32_t mode);
// Back to the initial mode (tests).
void reset_ordering_tie_mode();

// ---- Kernels --------------------------------------------------------------------------
// 1 or 0 in out.rp. Two real numbers compare their real parts, two purely imaginary numbers
// their imaginary parts; a tie under the tie mode gives the operator's tie result. Throw
// "1.invalid arguments" / "2.invalid arguments" for a number with both parts non-zero and
// "invalid arguments" for a real number against an imaginary one.
void gthan_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void gthaneq_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void lthan_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void lthaneq_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
// The byte-wise (unsigned) comparison of the two texts.
void gthan_string_kernel(scalar_val& out, const aString* a, const aString* b);
void gthaneq_string_kernel(scalar_val& out, const aString* a, const aString* b);
void lthan_string_kernel(scalar_val& out, const aString* a, const aString* b);
void lthaneq_string_kernel(scalar_val& out, const aString* a, const aString* b);

// ---- Value entries: guarded; the tie mode as it stands --------------------------------
// A new number 1 or 0, a vector of 1 and 0 (element-wise against a one-column matrix), or an
// error value.
Anyval* Exgthan(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* Exgthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* Exlthan(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* Exlthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b);

// ---- Typed overloads: no guard; kernel failures are thrown as message keys ------------
aComplex* Exgthan(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* Exgthan(XfnCallContext* ctx, aString* a, aString* b);
aVector* Exgthan(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* Exgthan(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* Exgthan(XfnCallContext* ctx, aVector* a, aString* b);
aVector* Exgthan(XfnCallContext* ctx, aString* a, aVector* b);
aVector* Exgthan(XfnCallContext* ctx, aVector* a, aVector* b);

aComplex* Exgthaneq(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* Exgthaneq(XfnCallContext* ctx, aString* a, aString* b);
aVector* Exgthaneq(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* Exgthaneq(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* Exgthaneq(XfnCallContext* ctx, aVector* a, aString* b);
aVector* Exgthaneq(XfnCallContext* ctx, aString* a, aVector* b);
aVector* Exgthaneq(XfnCallContext* ctx, aVector* a, aVector* b);

aComplex* Exlthan(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* Exlthan(XfnCallContext* ctx, aString* a, aString* b);
aVector* Exlthan(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* Exlthan(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* Exlthan(XfnCallContext* ctx, aVector* a, aString* b);
aVector* Exlthan(XfnCallContext* ctx, aString* a, aVector* b);
aVector* Exlthan(XfnCallContext* ctx, aVector* a, aVector* b);

aComplex* Exlthaneq(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* Exlthaneq(XfnCallContext* ctx, aString* a, aString* b);
aVector* Exlthaneq(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* Exlthaneq(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* Exlthaneq(XfnCallContext* ctx, aVector* a, aString* b);
aVector* Exlthaneq(XfnCallContext* ctx, aString* a, aVector* b);
aVector* Exlthaneq(XfnCallContext* ctx, aVector* a, aVector* b);

// ---- Operators of the pack table ------------------------------------------------------
// Set the tie mode from the engine's exact-equality option (1 on, 2 off), then compare as
// the Ex form.
Anyval* gthan(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* gthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* lthan(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* lthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b);
