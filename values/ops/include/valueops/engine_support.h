// Built-ins that serve the engine and the user's error handling: preallocation of loop
// results, in-place resizing, apply, error values made by a program and the tests of the
// 32-bit integer range.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Preallocation: guarded ------------------------------------------------------------
// A 1 x 1 zero matrix whose real plane has room for every value of the range (initial,
// next .. final). "non-scalar value" on 1 unless the range holds three numbers; "illegal
// range" on 1 for a count that is not a finite non-negative number.
Anyval* CreateZeroedVectorSizeofRange(XfnCallContext* ctx, Anyval* range);
// A zero matrix of (row range count) x (column range count); the same tests, on argument 1
// or 2.
Anyval* CreateZeroedMatrixSizeofRange(XfnCallContext* ctx, Anyval* rows, Anyval* cols);

// ---- Resizing --------------------------------------------------------------------------
// Grows m in place so that element (last_row, last_col) exists, with a real plane; true on
// success, false when the storage cannot be had.
bool ResizeMatrix(ItsAllocator* gc, aMatrix* m, int last_row, int last_col);
// The allocator's resize with the given planes asked for; into *out when out is not null.
bool ResizeMatrix(ItsAllocator* gc, aMatrix* m, int last_row, int last_col, bool need_real,
                  bool need_imaginary, aMatrix** out);

// ---- apply: guarded, variable arity ----------------------------------------------------
// (f, v1 ... vk, s): f applied to v1 ... vk followed by the elements of the list or vector s.
// "too few arguments", "must be function" on 1, "must be vector", "must be sequence" on the
// last argument; the function's result (an error value included) is the result.
Anyval* apply(XfnCallContext* ctx, int32_t count, Anyval** args);

// ---- Error values: plain ---------------------------------------------------------------
// An error value whose message is the string's text.
aError* tsError(XfnCallContext* ctx, aString* message);
// The same for a string value; anything else gives "must be string".
Anyval* tsError(XfnCallContext* ctx, Anyval* message);
// An error of the message (an identifier's name, a string's text, else "unknown error") at
// the location and argument number read from two values as whole numbers (0 when they are
// not whole numbers of the 32-bit range).
Anyval* mkError2(XfnCallContext* ctx, Anyval* message, Anyval* location, Anyval* argno);
// The 32-bit whole number a value stands for, or 0.
int32_t whole_number_of(const Anyval* v);

// ---- 32-bit range tests: plain ---------------------------------------------------------
// 1 when x > 2147483647 (IntTooLarge) or x < -2147483648 (IntTooSmall), else 0 (also NaN).
int IntTooLarge(double x);
int IntTooSmall(double x);
// The same on a number's real part, a new number 1 or 0; "non-scalar value" on 1 otherwise.
Anyval* IntTooLarge(XfnCallContext* ctx, Anyval* v);
Anyval* IntTooSmall(XfnCallContext* ctx, Anyval* v);
