// Eigenvalue cores and built-ins that other packs link directly.
// Cores destroy the matrix they are given and answer a message key or null.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// General real matrices: eigenvalues (n x 1, both planes) and optionally eigenvectors (n x n).
const char* eval(XfnCallContext* ctx, aRealMatrix* m, aMatrix** values);
const char* evec(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors);

// Complex matrices (both planes); the tolerance is accepted and not consulted.
const char* comeval(XfnCallContext* ctx, aMatrix* m, aMatrix** values, double tolerance);
const char* comevec(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors);

// Real symmetric matrices.
const char* symmetric_eigenvalues(XfnCallContext* ctx, aMatrix* a, aMatrix** values);
const char* symmetric_eigenvectors(XfnCallContext* ctx, aMatrix* a);

// Built-ins: value entries and typed overloads.
Anyval* eigenvals(XfnCallContext* ctx, Anyval* m, Anyval* tol);
Anyval* eigenvals(XfnCallContext* ctx, aMatrix* m, double tolerance);
Anyval* eigenvecs(XfnCallContext* ctx, Anyval* m);
Anyval* eigenvecs(XfnCallContext* ctx, aMatrix* m);
