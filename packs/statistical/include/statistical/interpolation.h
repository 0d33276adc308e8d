// Linear interpolation and the spline coefficient vectors of lspline and pspline, with the
// cubic-spline builders they share.
//
// Spline vector: [0, 3, end code, M_0 .. M_{n-1}] (second derivatives at the knots) for n
// points; for an n x n grid, n blocks of n, one per column of the value matrix. End codes:
// 0 linear ends (M_0 = M_{n-1} = 0), 1 parabolic ends (M_0 = M_1, M_{n-1} = M_{n-2}), 2 cubic
// ends (the end values extrapolated linearly from their neighbours).
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Table entries -----------------------------------------------------------------------
Anyval* linterp(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* x);
Anyval* lspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* pspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy);

namespace statistical {

// The one-dimensional vector for x[0..n-1] (strictly increasing) and y[0..m-1]: a new real
// column, or an error value ("unequal vector dimensions", "too few elements", "must be
// increasing", "interrupted", "floating point error").
Anyval* cubic_spline_coefficients_1d(XfnCallContext* ctx, const double* x, int n, const double* y,
                                     int m, int end_code);
// The grid vector for x (n x 2, column stride ldx) and z (rows x cols, stride ldz).
Anyval* cubic_spline_coefficients_2d(XfnCallContext* ctx, const double* x, int n, const double* z,
                                     int rows, int cols, int end_code, int ldx, int ldz);
// M[0..n-1] of the cubic spline through (x, y) with the end code; null or an error value.
aError* cubic_spline_second_derivatives(XfnCallContext* ctx, const double* x, const double* y,
                                        int n, int end_code, double* M);

}  // namespace statistical
