// Linear interpolation and the spline coefficient vectors of lspline and pspline, with the
// cubic-spline builders they share.
//
// Spline vector: [0, 3, end code, M_0 .. M_{n-1}] (second derivatives at the knots) for n
// points; for an n x n grid, n blocks of n, one per column of the value matrix. End codes:
// 0 linear ends (M_0 = M_{n-1} = 0), 1 parabolic ends (M_0 = M_1, M_{n-1} = M_{n-2}), 2 cubic
// ends (the end values extrapolated linearly from their neighbours).
#pragma once

#include <cstddef>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

// B-spline vector: [4, C, I], C (nested, k x (m - 1)) the polynomial of each knot interval in
// powers of x (row r: the coefficient of x^r), I (nested, 2 x (m - 1)) the intervals' ends.
// Element 0 of every coefficient vector names its kind: 0 cubic spline, 1 loess, 3
// regression, 4 B-spline.
//
// ---- Table entries -----------------------------------------------------------------------
Anyval* linterp(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* x);
Anyval* lspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* pspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* cspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// The degree-n B-spline through (vx, vy) on the knots u.
Anyval* bspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* u, Anyval* n);
// The curve or surface of a coefficient vector at x (a number or a vector of points in one
// dimension, a two-row vector on a grid).
Anyval* interp(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy, Anyval* x);
// Grid surfaces (and regression vectors) only, x a two-row vector.
Anyval* interp_m(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy, Anyval* x);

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

// The value at x of the cubic spline with second derivatives M through (X, Y), n >= 2; the
// end pieces continue beyond the abscissas. Null, or "floating point error" far outside.
aError* cubic_spline_value(XfnCallContext* ctx, const double* M, const double* X,
                           const double* Y, int n, double x, double* out);
// k with X[k] <= x < X[k + 1] by bisection; n - 1 for x == X[n - 1]; -1 when none is found.
int spline_interval_index(const double* X, int n, double x);
// The bodies of interp (cubic one- and two-dimensional, B-spline) and interp_m.
Anyval* cubic_spline_interp(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy, Anyval* x);
Anyval* cubic_spline_interp_2d(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy,
                               Anyval* x);
Anyval* bspline_value(XfnCallContext* ctx, Anyval* coef, Anyval* x);

// The order-k B-spline polynomials on each knot interval of u (increasing, at least two
// knots): on interval i the bases i .. i + k - 1 (numbered on the extended knots) are
// non-zero; piece(i, a) is basis i + a there, k coefficients in powers of x.
struct BsplinePieces {
  int k = 0;
  int intervals = 0;
  std::vector<double> poly;
  const double* piece(int interval, int a) const {
    return &poly[(static_cast<size_t>(interval) * k + a) * k];
  }
};
BsplinePieces bspline_basis_pieces(const std::vector<double>& u, int k);
// The coefficients c of the bases that interpolate (x, y) (x within the knots, as many points
// as bases); null, "invalid interpolation points" (a basis vanishes at its own point) or
// "singularity" (a zero pivot).
const char* bspline_coefficients(XfnCallContext* ctx, const std::vector<double>& x,
                                 const std::vector<double>& y, const std::vector<double>& u,
                                 int k, std::vector<double>& c);

}  // namespace statistical
