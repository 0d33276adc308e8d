// The entries of the integration pack's tables: the definite-integral operator and the two
// internal built-ins of its unit rule.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// SmartInteg(f, a, b, TOL, region, node, selector): the definite integral of the lambda f from
// a to b. The selector's real part, truncated, switches the automatic choice on (not 0); its
// imaginary part is the method (2 adaptive, 3 infinite range, 5 singular endpoints, any other
// Romberg). The automatic choice is reported to the region (a component value) for the node.
// A number value, or an error value naming the integrand (2), TOL (4) or a limit (5, 9).
Anyval* definite_integral(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol,
                          Anyval* reporter, Anyval* token, Anyval* selector);

// "-DimsLikeIntegration"(f, a, b): the unit of the integral of f from a to b: the limits'
// common unit times the unit of f probed at a, else at b, else at an interior point.
Anyval* DimsLikeIntegration(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b);
// "-LambdaUnitOf"(f): f itself.
Anyval* LambdaUnitOf(XfnCallContext* ctx, Anyval* f);
