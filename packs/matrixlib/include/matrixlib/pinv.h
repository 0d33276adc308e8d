// The Moore-Penrose pseudo-inverse of a real matrix through its singular value decomposition.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// *result = the n x m pseudo-inverse of the real m x n A (m >= n, with a real plane), keeping
// the singular values above tol (never a zero one). A is overwritten. Null, or a message key
// ("number of rows less than number of columns", "out of memory" ...).
const char* pseudo_inverse(XfnCallContext* ctx, aMatrix* a, double tol, aMatrix** result);

// Value entry (unguarded): geninv(A, TOL).
Anyval* geninv(XfnCallContext* ctx, Anyval* a, Anyval* tol);
