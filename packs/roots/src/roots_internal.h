// Shared pieces of the root finders: complex helpers, errors, and the searches.
#pragma once

#include <complex>

#include "valueops/root_secant.h"

namespace roots {

using cplx = std::complex<double>;

// |z|; throws the overflow exception when the magnitude exceeds the largest double.
double magnitude(cplx z);
// a / b by Smith's method.
cplx quotient(cplx a, cplx b);

Anyval* new_number(ItsAllocator* gc, cplx z);
Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried = nullptr);

// root(f, x, a, b, TOL): Ridders' method, then Brent's.
Anyval* root_in_bracket(XfnCallContext* ctx, sLambda* f, Anyval* a, Anyval* b, Anyval* tol);
Anyval* root_ridders(XfnCallContext* ctx, sLambda* f, double a, double b, double tol);
Anyval* root_brent(XfnCallContext* ctx, sLambda* f, double a, double b, double tol);

}  // namespace roots

// Entry points of the table.
Anyval* root_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* polyroots_entry(XfnCallContext* ctx, Anyval* coefficients, Anyval* method);
