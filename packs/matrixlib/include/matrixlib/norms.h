// Norms of square matrices: the 1-norm (largest column sum of moduli), the infinity norm
// (largest row sum), the Euclidean (Frobenius) norm and the spectral norm (largest singular
// value). Kernels answer a message key or null and write the norm into `out` (0.0 first).
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// A kernel over one plane layout: real (the real plane only) or complex (both planes).
using NormKernel = const char* (*)(XfnCallContext* ctx, aMatrix* m, double& out);

const char* norm1_real(XfnCallContext* ctx, aMatrix* m, double& out);
const char* norm1_complex(XfnCallContext* ctx, aMatrix* m, double& out);
const char* normi_real(XfnCallContext* ctx, aMatrix* m, double& out);
const char* normi_complex(XfnCallContext* ctx, aMatrix* m, double& out);
const char* norme_real(XfnCallContext* ctx, aMatrix* m, double& out);
const char* norme_complex(XfnCallContext* ctx, aMatrix* m, double& out);
// Destroys m (its singular values are computed in place).
const char* norm2_real(XfnCallContext* ctx, aMatrix* m, double& out);
// Scales m by a power of two in place, then works on M^H M in heap planes of its own.
const char* norm2_complex(XfnCallContext* ctx, aMatrix* m, double& out);

// The eigenvalues of the Hermitian matrix whose lower triangle H holds, into out[0..n-1]
// (n = H's order). H is not changed.
const char* hermitian_eigenvalues(XfnCallContext* ctx, aMatrix* h, double* out);

// Overloads on matrix values: a number (norm, 0) or an error value.
Anyval* norm1(XfnCallContext* ctx, aMatrix* m);
Anyval* norm2(XfnCallContext* ctx, aMatrix* m);
Anyval* norme(XfnCallContext* ctx, aMatrix* m);
Anyval* normi(XfnCallContext* ctx, aMatrix* m);

// Value entries ("norme" and "normi" are guarded).
Anyval* norm1(XfnCallContext* ctx, Anyval* m);
Anyval* norm2(XfnCallContext* ctx, Anyval* m);
Anyval* norme(XfnCallContext* ctx, Anyval* m);
Anyval* normi(XfnCallContext* ctx, Anyval* m);
