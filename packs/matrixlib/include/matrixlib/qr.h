// QR decomposition by Givens rotations, and the numerical rank of a real matrix.
// Cores answer a message key (a NUL-terminated text) or null on success.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// c and s with -s a + c b = 0 and c^2 + s^2 = 1 (c = 1, s = 0 when b = 0).
void givens_rotation(double a, double b, double& c, double& s);
// Rotates rows i and k (1-based) of m's real plane over all columns: row i becomes c x row i +
// s x row k, row k becomes -s x row i + c x row k. "ERR_ZORVE_5" for a row out of range; a
// matrix without a real plane (all zeros) is left as it is.
const char* apply_givens_rows(double c, double s, int i, int k, aMatrix* m);
// A = Q R for a real m x n A (not changed; an absent plane reads as zeros): Q orthogonal
// (m x m), R upper trapezoidal (m x n), both new real matrices.
const char* givens_qr(XfnCallContext* ctx, aMatrix* a, aMatrix** q, aMatrix** r);

// The number of singular values of a real A above s0 x max(m, n) x 2^-52 (s0 the largest) into
// `rank`; null, or an error value (A is not changed).
Anyval* matrix_rank(XfnCallContext* ctx, aMatrix* a, int& rank);

// Value entries (unguarded): qr(A) gives [Q R] side by side (m x (m + n)); rank(A) a number.
Anyval* qr(XfnCallContext* ctx, Anyval* a);
Anyval* rank(XfnCallContext* ctx, Anyval* a);
