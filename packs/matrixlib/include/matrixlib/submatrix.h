// Sub-matrices, index ranges and reversal.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Rows r0..r1 and columns c0..c1 of s (0-based, either way round: an end below its start
// gives reversed order) as a new matrix value, or an error value at the position of the
// offending index among submatrix's arguments (r0 2, r1 3, c0 4, c1 5), or the shared
// out-of-memory error value. Raises the allocation failure when the allocator call fails.
Anyval* matrix_index_range(aMatrix* s, ItsAllocator* gc, int r0, int r1, int c0, int c1);

// Fills target with source's columns, each with its rows in reverse order; both planes use
// the given column stride.
void reverse_rows(int rows, int64_t stride, int cols, const double* source, double* target);

// submatrix(A, ir, jr, ic, jc, ORIGIN): rows ir..jr and columns ic..jc counted from ORIGIN
// (guarded).
Anyval* submatrix(XfnCallContext* ctx, Anyval* a, Anyval* ir, Anyval* jr, Anyval* ic,
                  Anyval* jc, Anyval* origin);
// reverse(A): the rows of A in reverse order (guarded).
Anyval* reverse(XfnCallContext* ctx, Anyval* a);
