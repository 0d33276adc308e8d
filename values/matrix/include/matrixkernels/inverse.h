// Decompositions, inverses and solves that other packs link directly.
// Cores answer a message key (a NUL-terminated text) or null on success.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Complex LU in place (both planes must exist); pivots (n doubles, 1-based) may be null.
const char* clud(aMatrix* m, double* pivots, double& parity, bool check);
// Complex inverse of a matrix with an imaginary plane; *result is stored at once.
const char* cinv(XfnCallContext* ctx, aMatrix* m, aMatrix** result, bool check);
// Complex forward/back substitution on clud's factors; b (n x 1, both planes) becomes x.
const char* cluback(aMatrix* lu, const double* pivots, aMatrix* b);
// Factors m in place and solves into b.
const char* clsolve(aMatrix* m, aMatrix* b);

// Real LU in place; pivots (n doubles, 0-based) may be null.
const char* lu_decompose(aMatrix* m, double* pivots, double& parity, bool strict);
// Real forward/back substitution; b's real plane becomes x.
const char* luback(aMatrix* lu, const double* pivots, aMatrix* b);
const char* solve_real(aMatrix* m, aMatrix* b);

// Real inverse (M unchanged); *result is stored at once.
const char* inv(XfnCallContext* ctx, aMatrix* m, aMatrix** result, bool strict);
// Real or complex inverse as a value (error values for failures).
Anyval* inv(XfnCallContext* ctx, aMatrix* m);
// Value entry (guarded).
Anyval* inv(XfnCallContext* ctx, Anyval* m);

// The n x n identity (real), or sError_OutOfMemory.
Anyval* identity(XfnCallContext* ctx, int n);
Anyval* identity(XfnCallContext* ctx, aComplex* n);
