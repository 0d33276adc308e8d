// "augment" (side-by-side twin of "stack"), "cols" and "diag".
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Value entry: at least two arguments joined side by side (guarded).
Anyval* augment(XfnCallContext* ctx, int32_t count, Anyval** args);
// Kernel: the joined matrix, or an error value naming the offending argument. Throws
// "out of memory" or "size too large" when the result cannot be allocated.
Anyval* augment(XfnCallContext* ctx, Anyval** args, int count);

// cols(A): 0 for a number, the column count of a matrix (guarded).
Anyval* cols(XfnCallContext* ctx, Anyval* a);
Anyval* cols(XfnCallContext* ctx, aMatrix* a);

// diag(v): the square matrix with the vector v on its diagonal (guarded).
Anyval* diag(XfnCallContext* ctx, Anyval* v);
// Kernel: "must be vector" at argument 1 for more than one column; sError_OutOfMemory when
// a plane cannot be allocated.
Anyval* diag(ItsAllocator* gc, aMatrix* v);
