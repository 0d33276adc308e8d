// The methods of the definite integral: each takes the integrand and the limits and TOL as
// values and answers a number value or an error value.
#pragma once

#include "integrands.h"
#include "integration/entries.h"

namespace integration {

// ---- Adaptive method (finite limits, complex integrand) ------------------------------------
// The integral of f over [re a, re b] (0 when the limits are equal) with TOL as absolute and
// relative tolerance; "illegal TOL" on 4 unless 0 < TOL <= 1. Unguarded.
Anyval* adaptive_integral(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol);
// The same after the checks of an explicit method (2 and 5), under its own guard.
Anyval* adaptive_integral_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol);

// ---- Infinite-range method (real integrand) ------------------------------------------------
// One limit at or beyond 1e307 in magnitude. Unguarded (the automatic choice).
Anyval* infinite_integral_auto(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol);
// The same after the checks of the explicit method 3, under its own guard.
Anyval* infinite_integral_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol);
// The integral over the ordered limits; throws "invalid lower bound", "invalid upper bound"
// and "one limit must be infinity".
Anyval* infinite_integral_core(XfnCallContext* ctx, Anyval* f, double a, double b, double tol);

// ---- Romberg method ------------------------------------------------------------------------
Anyval* integrate_romberg_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol);
Anyval* integrate_romberg_lambda(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                 Anyval* tol);
Anyval* romberg_closed(XfnCallContext* ctx, double_to_cplx_lambda& f, double a, double b,
                       double tol);
Anyval* romberg_open(XfnCallContext* ctx, double_to_cplx_lambda& f, double a, double b,
                     double tol);
// x = a + (b - a)(1/2 + 3u/4 - u^3/4) and w = 1 - u^2 with u = 2t - 1.
void cubic_endpoint_substitution(double a, double b, double t, double& x, double& w);

// ---- Method selection ----------------------------------------------------------------------
// The automatic choice: the adaptive method when both limits are below 1e307 in magnitude
// (reported as 2), else the infinite-range method (reported as 3).
Anyval* integrate_auto(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol,
                       Anyval* reporter, Anyval* token);
// Tells the region (a component value) the method code (1, 2 or 3) chosen for the node.
void report_integration_method(XfnCallContext* ctx, Anyval* reporter, Anyval* token, int code);

}  // namespace integration
