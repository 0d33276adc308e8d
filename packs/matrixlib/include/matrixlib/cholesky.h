// "cholesky": the lower triangular L with M = L L^T of a real symmetric positive definite M.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Value entry (unguarded: the caller's floating-point environment, nothing caught).
Anyval* cholesky(XfnCallContext* ctx, Anyval* m);
// L as a new real matrix (zeros above the diagonal), or an error value. Reads only the upper
// triangle of m, which is never changed.
Anyval* cholesky(XfnCallContext* ctx, aMatrix* m);
// Overwrites the square real matrix with its factor L, read from its upper triangle.
// Null, "non-positive definite matrix" or "out of memory".
const char* cholesky_decompose(aMatrix* a);
