// Reading and writing array elements, rows and columns for compiled worksheet code.
//
// Indices count from the worksheet's ORIGIN (array_origin of values/identifier_tables.h).
// An index value is a number, a symbolic text or a big number that reads as a whole number;
// the identifier ".." stands for a whole row or column. These entries run without the
// floating-point guard and catch nothing: the keys they throw ("2.index out of bounds",
// "3.index out of bounds", "4.index out of bounds", "9.index out of bounds", "1.must be
// vector", the allocator's "size too large") leave them as exceptions for the engine to
// report. Their other failures are error values.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Highest index + 1 that an assignment may name.
inline constexpr int ARRAY_WRITE_INDEX_LIMIT = 16000000;

// ---- Index conversion ----------------------------------------------------------------------
// True for a number, a symbolic text or a big number (the kinds that may serve as an index).
bool is_index_value(const Anyval* v);
// True for the identifier "..".
bool is_range_token(const Anyval* v);
// The 0-based index that v names: v - ORIGIN must be real, within 1e-10 of a whole number,
// at least 0 and below limit. Otherwise `key` is thrown, or -1 returned when key is null.
int index_from_value(const Anyval* v, const char* key, int limit);

// ---- Reading ---------------------------------------------------------------------------------
// (matrix, index) or (matrix, row, column): "too few arguments", "too many arguments".
Anyval* aref(XfnCallContext* ctx, int32_t count, Anyval** args);
// Element [i, 0]; a copy of column 0 for "..". An embedded element is returned itself (an
// array with its share count raised); otherwise a new number.
Anyval* aref_1(XfnCallContext* ctx, Anyval* m, Anyval* i);
// Element [i, j]; with ".." a copy of the row, of the column, or m itself for [.., ..].
Anyval* aref_2(XfnCallContext* ctx, Anyval* m, Anyval* i, Anyval* j);
// A copy of column j ("must be integer" on 2 unless j is an index value).
Anyval* colref(XfnCallContext* ctx, Anyval* m, Anyval* j);

// ---- Writing: the result is the array that now holds the value -----------------------------
// A target that nobody else holds is changed (and grown) in place; a shared one is left alone
// and a grown copy returned. A target that is no array starts as a new zero array.
// (value, matrix, index) or (value, matrix, row, column).
Anyval* set_aref(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* set_aref_1(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* i);
Anyval* set_aref_2(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* i, Anyval* j);
// Column x of m becomes the vector v (a number v into a non-array m: a new row array).
Anyval* set_aref_column(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* x);
// Rows cannot be assigned: "not implemented" on argument 1.
Anyval* set_aref_row(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* r);
// (value, matrix, unused, index [, column index]) with ORIGIN taken as 0 for the call;
// ORIGIN is restored on every exit.
Anyval* set_symbolic_subscript(XfnCallContext* ctx, int32_t count, Anyval** args);
// Unit rule of an assignment: EqDims of (first, second) for an array target, else second
// when it is a unit, else "must be unit" on 2.
Anyval* SetArefDims(XfnCallContext* ctx, Anyval* target, Anyval* first, Anyval* second);

// ---- Shared steps of the writers -----------------------------------------------------------
// An array in which element [r, c] exists, with the planes asked for: t itself (grown in place
// when nobody else holds it), a grown copy of a shared t, the array of a matrix literal, or a
// new zero array. Null when storage cannot be had (t unchanged).
aMatrix* grow_target_matrix(ItsAllocator* gc, Anyval* t, int r, int c, bool need_real,
                            bool need_imaginary);
// Stores v at [r, c]: a number into the planes, any other value embedded (an array then
// becomes shared).
void store_element(XfnCallContext* ctx, Anyval* v, aMatrix* m, int r, int c);
