// Generalised eigenvalues (and eigenvectors) of a real square pencil: A x = lambda B x, by
// the QZ algorithm. The cores destroy A and B (real planes only; an absent plane is zero)
// and answer null or a message key: "invalid dimension", "must be square", "array size
// mismatch", "out of memory", "too many iterations".
//
// m receives the number of eigenvalues kept. Infinite eigenvalues (beta = 0) are left out;
// an indeterminate 0/0 one is kept as 0. With m > 0, *values receives an m x 1 matrix with
// both planes and *vectors an n x m matrix with both planes, one eigenvector per column in
// the same order; with m = 0 nothing is stored.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

const char* genvals_qz(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix** values, int* m);
const char* genvecs_qz(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix** values,
                       aMatrix** vectors, int* m);
