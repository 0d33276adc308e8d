// Local regression: the loess built-in and the evaluation of its model vector (interp's loess
// branch).
//
// The model vector (real column, 0-based positions; n observations, d predictors, the tree's
// vc = 2^d corners, nc cells, nv vertices): [0] 1.0; [1] its length 3n + d + (d + 1) nv +
// 2 (nc + d) + 13; [2 ..] the n fitted values; [n + 2 ..] the n residuals; [2n + 2 .. 2n + 8]
// d, n, vc, nc, nv and the two working-storage sizes; [2n + 9 ..] the split dimension of each
// cell, then each split value; the box's lower-left then upper-right corner; the vertex
// values (the fitted value, then the d partial derivatives, vertex after vertex); n
// robustness weights (1); the d predictor divisors; s, delta1, delta2 and the span.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The loess model vector of vy on the columns of vx (1 to 4 predictors) with span f.
Anyval* loess(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* span);

namespace statistical {

// The surface of model vector s at the point x (a number, or a column of d coordinates);
// vx and vy only bound the point and the vector's shape. The caller (interp) has checked
// that s is a real column, vx and vy real matrices and x a number or a column. A number, or
// an error value (argument numbers: 1 s, 2 vx, 3 vy, 4 x).
Anyval* loess_evaluate(XfnCallContext* ctx, Anyval* s, Anyval* vx, Anyval* vy, Anyval* x);

}  // namespace statistical
