// Reduced row echelon form by Gauss-Jordan elimination with partial pivoting.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Reduces the m x n table `a` (column-major, column j at a + j x m) in place, in extended
// precision. Pivots must exceed tol in modulus, and max(m, n) eps (at most 1e-10) times the
// largest magnitude their column has held; smaller columns are skipped and keep their
// elements. Asks the engine (ContinuingAction) before each candidate column: 1 when the user
// interrupted, else 0.
int gauss_jordan_reduce(XfnCallContext* ctx, long double* a, int64_t m, int64_t n, double tol);

// Value entry (unguarded): the reduced form of a real matrix as a new m x n real matrix.
Anyval* rref(XfnCallContext* ctx, Anyval* a);
