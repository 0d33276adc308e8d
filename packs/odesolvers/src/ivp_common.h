// What the initial-value solver entries share: the checks of their arguments and the two
// result layouts (values at equally spaced points, or the path the integrator saved).
#pragma once

#include <initializer_list>

#include "adaptive_driver.h"
#include "ode_values.h"

namespace odesolvers {

// The number of equations: 1 for a number, the rows of a matrix.
int equations_of(const sAnyval* init);
// init a number or a matrix (a one-column one when one_column), else "XfnMustBeScalarOrVector"
// on 1 (through patch_error when patched: "illegal context" for a function, lambda or range).
void check_init_kind(XfnCallContext* ctx, const sAnyval* init, bool one_column, bool patched);
// v a number, else "non-scalar value" on argno (patched as above when patched).
void check_number_kind(XfnCallContext* ctx, const sAnyval* v, int argno, bool patched = false);
// f a lambda (or a built-in function value when builtin_ok), else "must be function".
void check_function(XfnCallContext* ctx, const sAnyval* f, int argno, bool builtin_ok = false);
// What an argument must be: a number, a lambda, or a lambda or built-in function value.
enum class Kind { number, function, function_or_builtin };
struct ExpectedKind {
  const sAnyval* value;
  Kind kind;
};
// Checks each argument in turn as check_number_kind or check_function would, numbering them
// from first; the first that fails throws.
void check_kinds(XfnCallContext* ctx, int first, std::initializer_list<ExpectedKind> args,
                 bool patched = false);
// "must be real" on 1 for a complex number, or for a matrix with an imaginary plane (one of
// zeros counts as real when zero_plane_is_real).
void check_real_init(XfnCallContext* ctx, const sAnyval* init, bool zero_plane_is_real);
// The real part of a number whose imaginary part is 0, else "must be real" on argno.
double require_real(XfnCallContext* ctx, const sAnyval* number, int argno);

// The fixed-output layout: row 0 holds x1 and y; row k holds x_k = x_(k-1) + h and the state
// integrated from x_(k-1) by drive (first trial step h/2). y ends as the last state.
Anyval* integrate_fixed_output(OdeSystem& sys, double* y, double x1, double h, int npoints,
                                double eps, Stepper& stepper, ErrorScale scale);
// The saved-path layout of one drive from x1 to x2 (first trial step 0.01 (x2 - x1)), keeping
// at most kmax points spaced at least |s| apart.
Anyval* integrate_saved_path(OdeSystem& sys, double* y, double x1, double x2, double eps,
                              int kmax, double s, Stepper& stepper, ErrorScale scale);

}  // namespace odesolvers
