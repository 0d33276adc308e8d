// Condition numbers of square matrices in the 1-, 2-, Euclidean and infinity norms.
#pragma once

#include "matrixlib/norms.h"
#include "values/allocator.h"
#include "values/views.h"

// norm(M^-1) x norm(M) through the real inverse (strict); M is not changed.
const char* condition_real(XfnCallContext* ctx, aMatrix* m, NormKernel norm, double* out);
// The same through the complex inverse `cinv` (strict); M is not changed.
const char* condition_complex(XfnCallContext* ctx, aMatrix* m, NormKernel norm, double* out);
// |largest / smallest singular value| of a real M, "singular matrix" when the smallest is 0.
// M is destroyed.
const char* condition_spectral_real(XfnCallContext* ctx, aMatrix* m, double* out);

// Overloads on matrix values: a number (condition number, 0) or an error value.
Anyval* cond1(XfnCallContext* ctx, aMatrix* m);
Anyval* cond2(XfnCallContext* ctx, aMatrix* m);
Anyval* conde(XfnCallContext* ctx, aMatrix* m);
Anyval* condi(XfnCallContext* ctx, aMatrix* m);

// Value entries.
Anyval* cond1(XfnCallContext* ctx, Anyval* m);
Anyval* cond2(XfnCallContext* ctx, Anyval* m);
Anyval* conde(XfnCallContext* ctx, Anyval* m);
Anyval* condi(XfnCallContext* ctx, Anyval* m);
