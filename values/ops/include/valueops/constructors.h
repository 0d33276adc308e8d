// Value constructors: the plain makers other families call, the engine-facing entries that
// build matrices, ranges, lists and units from an expression's arguments, and the integer
// tests.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Integer tests ---------------------------------------------------------------------
// 1 when x is whole within 1e-10 and inside the int range (nonint(x) == 0), else 0.
int isInteger(double x);
// 1 when z's imaginary part is 0 and its real part passes isInteger, else 0.
int isInteger(XfnCallContext* ctx, aComplex* z);
// 1 when |x| <= 2^53 - 1 and |x| is within 1e-10 of a whole number, else 0.
int isBigInteger(double x);

// ---- Plain makers: allocation failures raise gc_alloc_failure -----------------------------
aComplex* mkComplex(XfnCallContext* ctx, double re, double im);
aComplex* mkComplex(ItsAllocator* gc, double re, double im);
aComplex* mkComplex(XfnCallContext* ctx, const scalar_val& value);
aComplex* mkComplex(ItsAllocator* gc, const scalar_val& value);
aPair* mkPair(XfnCallContext* ctx, Anyval* first, Anyval* second);
aPair* mkPair(ItsAllocator* gc, Anyval* first, Anyval* second);
aUnit* mkUnit(XfnCallContext* ctx, const UnitPowers& powers);
aUnit* mkUnit(ItsAllocator* gc, const UnitPowers& powers);
aList* mkList(ItsAllocator* gc, Cons* chain, int error);
aList* mkList(XfnCallContext* ctx, Cons* chain);
// rows x cols over the planes (adopted); size is the bytes per plane (0: rows x cols x 8).
aMatrix* mkMatrix(XfnCallContext* ctx, int rows, int cols, double* re, double* im, unsigned size);
aMatrix* mkMatrix(XfnCallContext* ctx, const array_val& array);

// ---- Engine-facing entries (variable arity: count, then the values) -----------------------
// Not guarded: failures come back as error values without argument number.
// (rows, cols, then rows x cols elements row after row). Numbers are stored as numbers,
// anything else embedded (the result then holds embedded values; stored arrays become shared).
Anyval* mkMatrix(XfnCallContext* ctx, int32_t count, Anyval** args);
// The same, refusing array elements ("may not be nested").
Anyval* mkMatrixNotNested(XfnCallContext* ctx, int32_t count, Anyval** args);
// A list of the values in argument order; the not-available identifier among them gives the
// shared invalid error value. Arrays stored in the list are marked shared.
Anyval* mkList(XfnCallContext* ctx, int32_t count, Anyval** args);
// Seven numbers: the first seven exponents of a new unit (the last two are 0).
Anyval* mkUnit(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* a5,
               Anyval* a6, Anyval* a7);

// ---- Ranges: guarded; errors name the argument -----------------------------------------
// Three values are (first, last, second); two are (first, last).
Anyval* mkRange(XfnCallContext* ctx, int32_t count, Anyval** args);
// first, second .. last: real numbers (a symbolic text or a big complex value is read as its
// number) stepping towards last in fewer than 1e9 steps, else "illegal range".
Anyval* mkRange(XfnCallContext* ctx, Anyval* first, Anyval* second, Anyval* last);
// The step is +1 or -1 towards last.
Anyval* mkRange(XfnCallContext* ctx, Anyval* first, Anyval* last);
