// Shape, trace and transpose: "rows", "cols" (with augment.h), "last", "length", "tr" and the
// transpose operator "-Transpose". Value entries answer a new value or an error value at
// argument 1.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// rows(A): 0 for a number, the row count of a matrix (guarded).
Anyval* rows(XfnCallContext* ctx, Anyval* a);
// last(v, ORIGIN): the index of the last element of a vector, counted from ORIGIN.
Anyval* last(XfnCallContext* ctx, Anyval* v, Anyval* origin);
// length(v): the element count of a vector.
Anyval* length(XfnCallContext* ctx, Anyval* v);
// tr(M): the sum of the diagonal of a square matrix without embedded values (guarded).
Anyval* tr(XfnCallContext* ctx, Anyval* m);

// The transpose of a matrix value, each plane it has, element words copied as they are and
// the embedded-values flag carried over; or the shared out-of-memory error value.
Anyval* transpose(XfnCallContext* ctx, aMatrix* a);
// Value entry of "-Transpose".
Anyval* transpose(XfnCallContext* ctx, Anyval* a);
