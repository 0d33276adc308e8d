// Singular value decomposition of real matrices with at least as many rows as columns.
// Cores answer a message key (a NUL-terminated text) or null on success.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// A (m x n, m >= n) is replaced by U (orthonormal columns); V (n x n) and w (n x 1), made by
// the caller with real planes, receive V and the singular values in descending order, so that
// A = U diag(w) V^T.
const char* svd_decompose(XfnCallContext* ctx, aMatrix* a, aMatrix* v, aMatrix* w);
// The singular values of A in descending order on A's diagonal; the rest of A is scratch.
// An embedded value in A gives "may not be nested".
const char* svd_values(aMatrix* a);

// U stacked above V as one (m + n) x n real matrix, or an error value.
Anyval* svd(XfnCallContext* ctx, aMatrix* a);
// The n x 1 column of singular values, or an error value.
Anyval* svds(XfnCallContext* ctx, aMatrix* a);
// Value entries ("svd" is guarded, "svds" is not).
Anyval* svd(XfnCallContext* ctx, Anyval* a);
Anyval* svds(XfnCallContext* ctx, Anyval* a);
