// Linear least squares by singular value decomposition, and polynomial regression in one or
// several variables with its evaluators.
//
// The regression result vector: [3, 3, k, c_1 .. c_T], T = C(m + k, k) coefficients of the
// monomials of total degree at most k in the m columns of Mx, in the monomial order below.
#pragma once

#include <vector>

#include "values/allocator.h"
#include "values/views.h"

// ---- Table entries -----------------------------------------------------------------------
Anyval* regress(XfnCallContext* ctx, Anyval* Mx, Anyval* vy, Anyval* k);
Anyval* Newregress(XfnCallContext* ctx, Anyval* Mx, Anyval* vy, Anyval* k);

namespace statistical {

// Fills afunc[1..ma] with the basis functions at x; null, or an error value.
using BasisFunction = aError* (*)(XfnCallContext* ctx, void* argument, double x, double* afunc,
                                  int ma);

// The least-squares coefficients a[1..ma] of the basis over the points (x, y) with standard
// deviations sig (all 1-based, n points); u (n x ma), v (ma x ma), w (ma) are work and output
// (row-pointer arrays from 1). Null, or an error value ("interrupted", "not converging", the
// basis's errors, out of memory).
aError* svd_fit(XfnCallContext* ctx, void* argument, const double* x, const double* y,
                const double* sig, int n, double* a, int ma, double** u, double** v, double* w,
                double* chisq, BasisFunction basis);
// Golub-Reinsch: u (n x ma) becomes U, w the singular values, v the right vectors.
aError* svd_decompose(XfnCallContext* ctx, double** u, int n, int ma, double* w, double** v);
aError* svd_back_substitute(XfnCallContext* ctx, double** u, const double* w, double** v, int n,
                            int ma, const double* b, double* a);
double hypot_scaled(double a, double b);
// The basis of linfit: the user's function F of one number (argument), giving a number or a
// vector of at least ma values.
aError* linfit_basis(XfnCallContext* ctx, void* F, double x, double* afunc, int ma);

// ---- Polynomial regression -----------------------------------------------------------------
// C(m + k, k): the monomials of total degree at most k in m variables (the double form does
// not overflow).
int monomial_count(int m, int k);
double monomial_count_double(int m, double k);
// The exponent table in monomial order: T rows of m exponents. One variable: 1, x, .., x^k;
// degree 1: x1 .. xm, 1; otherwise xm times the order of (m, k - 1), then the order of
// (m - 1, k).
std::vector<std::vector<int>> monomial_exponents(int m, int k);

// The fitted polynomial R at the point x (a number, or a column of m values); interp's
// evaluation of a regression vector. A number or an error value.
Anyval* regress_eval(XfnCallContext* ctx, Anyval* R, Anyval* Mx, Anyval* vy, Anyval* x);
// The same for interp_m, x a column.
Anyval* regress_eval_vector(XfnCallContext* ctx, Anyval* R, Anyval* Mx, Anyval* vy, Anyval* x);

}  // namespace statistical
