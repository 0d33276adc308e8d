// The numeric cores of the definite integral. Each returns null or a message key; results
// come back through the reference arguments. Arrays are numbered from 1 (element 0 unused).
#pragma once

#include "complex_parts.h"
#include "integrands.h"

namespace integration {

// ---- Complex integrand over a finite interval ---------------------------------------------
// The 21-point Gauss-Kronrod rule on [a, b]. A point where the integrand gives an error value
// counts as 0 and makes abserr the largest double; every point giving one returns that
// error's key. "non-scalar value" for a value of another kind, "interrupted" after a stop.
const char* kronrod21_complex(double_to_cplx_lambda& f, double a, double b, DCOMPLEX& result,
                              DCOMPLEX& abserr, DCOMPLEX& resabs, DCOMPLEX& resasc);
// The error-list ordering on complex estimates (elist[1..last], iord[1..last]).
void order_error_list_complex(int limit, int last, int& maxerr, DCOMPLEX& ermax,
                              const DCOMPLEX* elist, int* iord, int& nrmax);
// The epsilon algorithm on complex partial sums (epstab[1..n + 2]); never fails.
const char* qelg_complex(int& n, DCOMPLEX* epstab, int limexp, DCOMPLEX& result,
                         DCOMPLEX& abserr, DCOMPLEX* res3la, int& nres);
// Globally adaptive bisection with extrapolation on [a, b] (limexp <= limit).
const char* qags_complex(double_to_cplx_lambda& f, double a, double b, double epsabs,
                         double epsrel, int limit, int limexp, DCOMPLEX& result,
                         DCOMPLEX& abserr, int& neval);

// ---- Real integrand over an infinite range ------------------------------------------------
// The 15-point Kronrod rule on [a, b] within (0, 1] after x = boun + sign (1 - t) / t
// (inf -1, 1; with inf 2 the integrand is summed at x and -x). "function error" or
// "non-scalar value" when the integrand fails.
const char* kronrod15_transformed(double_to_double_func& f, double boun, int inf, double a,
                                  double b, double& result, double& abserr, double& resabs,
                                  double& resasc);
void epsilon_extrapolate(int& n, double* epstab, int limexp, double& result, double& abserr,
                         double* res3la, int& nres);
void order_error_list(int limit, int last, int& maxerr, double& ermax, const double* elist,
                      int* iord, int& nrmax);
// The integral over (-inf, bound] (inf -1), [bound, inf) (1) or the whole line (2).
const char* infinite_range_quadrature(double_to_double_func& f, double bound, int inf,
                                      double epsabs, double epsrel, int limit, int limexp,
                                      double& result, double& abserr, int& neval);

}  // namespace integration
