// Value entries of the pack table: the context, then one value per argument; each answers a
// new value or an error value naming the offending argument or location.
#pragma once

#include "matrixkernels/eigen.h"
#include "matrixlib/augment.h"
#include "matrixlib/extremes.h"
#include "matrixlib/genvals.h"
#include "matrixlib/lookup.h"
#include "matrixlib/pinv.h"
#include "matrixlib/qr.h"
#include "matrixlib/rref.h"
#include "matrixlib/shape.h"
#include "matrixlib/stack.h"
#include "matrixlib/submatrix.h"
#include "values/allocator.h"
#include "values/identifier_tables.h"
#include "values/views.h"

// identity(n): the n x n identity for a whole number 1 <= n <= 4096.
Anyval* identity_entry(XfnCallContext* ctx, Anyval* n);
// matrix(m, n, f): the m x n matrix of f(i, j), i and j counted from 0.
Anyval* matrix(XfnCallContext* ctx, Anyval* m, Anyval* n, Anyval* f);
// lu(M): [P L U] side by side (n x 3n, both planes) with P M = L U.
Anyval* lu(XfnCallContext* ctx, Anyval* m);
// lsolve(M, v): x with M x = v (guarded).
Anyval* lsolve(XfnCallContext* ctx, Anyval* m, Anyval* v);
// cholesky(M): L with M = L L^T, from the upper triangle of M (unguarded).
Anyval* cholesky(XfnCallContext* ctx, Anyval* m);
// eigenvec(M, z): a unit eigenvector of M for the eigenvalue z (unguarded).
Anyval* eigenvec(XfnCallContext* ctx, Anyval* m, Anyval* z);
// eigenvals(M, TOL) and eigenvecs(M) (guarded) are the value entries of matrixkernels/eigen.h;
// their names are overloaded, so the rows take them through these typed pointers.
inline constexpr Anyval* (*eigenvals_entry)(XfnCallContext*, Anyval*, Anyval*) = &eigenvals;
inline constexpr Anyval* (*eigenvecs_entry)(XfnCallContext*, Anyval*) = &eigenvecs;
// cond1, cond2, conde, condi (M): the condition number of M in the 1-, 2-, Euclidean and
// infinity norm ("cond1" unguarded).
Anyval* cond1(XfnCallContext* ctx, Anyval* m);
Anyval* cond2(XfnCallContext* ctx, Anyval* m);
Anyval* conde(XfnCallContext* ctx, Anyval* m);
Anyval* condi(XfnCallContext* ctx, Anyval* m);
// norm1, norm2, norme, normi (M): a norm of a square M ("norme" and "normi" guarded).
Anyval* norm1(XfnCallContext* ctx, Anyval* m);
Anyval* norm2(XfnCallContext* ctx, Anyval* m);
Anyval* norme(XfnCallContext* ctx, Anyval* m);
Anyval* normi(XfnCallContext* ctx, Anyval* m);
// svd(A): U stacked above V (guarded); svds(A): the singular values, descending (unguarded).
Anyval* svd(XfnCallContext* ctx, Anyval* a);
Anyval* svds(XfnCallContext* ctx, Anyval* a);
// The entries of "cols", "-Transpose", "augment", "stack" and "diag" share their names with
// kernels; the rows take them through these typed pointers. The other shape, look-up and
// extreme-element entries are declared in their own headers.
inline constexpr Anyval* (*cols_entry)(XfnCallContext*, Anyval*) = &cols;
inline constexpr Anyval* (*transpose_entry)(XfnCallContext*, Anyval*) = &transpose;
inline constexpr Anyval* (*augment_entry)(XfnCallContext*, int32_t, Anyval**) = &augment;
inline constexpr Anyval* (*stack_entry)(XfnCallContext*, int32_t, Anyval**) = &stack;
inline constexpr Anyval* (*diag_entry)(XfnCallContext*, Anyval*) = &diag;
