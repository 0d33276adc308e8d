// Shared pieces of the root finders: complex helpers, errors, and the searches.
#pragma once

#include "valueops/root_secant.h"
#include "valueops/std_complex.h"

namespace roots {

using std_complex::cplx;
using std_complex::magnitude;
using std_complex::new_number;
using std_complex::quotient;

Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried = nullptr);

// root(f, x, a, b, TOL): Ridders' method, then Brent's.
Anyval* root_in_bracket(XfnCallContext* ctx, sLambda* f, Anyval* a, Anyval* b, Anyval* tol);
Anyval* root_ridders(XfnCallContext* ctx, sLambda* f, double a, double b, double tol);
Anyval* root_brent(XfnCallContext* ctx, sLambda* f, double a, double b, double tol);

}  // namespace roots

// Entry points of the table.
Anyval* root_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* polyroots_entry(XfnCallContext* ctx, Anyval* coefficients, Anyval* method);
