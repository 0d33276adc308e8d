// Element-wise application of scalar kernels to arrays: tsVectorize and tsNcVectorize.
//
// A kernel computes one complex result from one to four complex operands; these functions
// apply it to every element of an array operand (scalar operands held fixed) or to paired
// elements of two arrays, and return a new array of the results. tsNcVectorize differs only
// for real arrays: it keeps the imaginary parts the kernel gives, where tsVectorize keeps the
// real parts only.
//
// V: a vector operand (read along its first column), M: an array operand, S: a scalar, in
// kernel order. Failures are thrown as message keys (const char*): "N.may not be nested" for
// an embedded element of the array at kernel position N, "N.must be string" for a string
// form's element that is not an embedded string, "array size mismatch" for two arrays of
// different shapes. A failed allocator call raises gc_alloc_failure; a plane the allocator
// does not give makes the result the shared error value sError_OutOfMemory. Exceptions of
// the kernel pass through; the first failing element ends the call.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Number kernels: out, then the operands; the kernel writes both parts of out.
using tsKernel1 = void (*)(scalar_val& out, const scalar_val& a);
using tsKernel2 = void (*)(scalar_val& out, const scalar_val& a, const scalar_val& b);
using tsKernel3 = void (*)(scalar_val& out, const scalar_val& a, const scalar_val& b,
                           const scalar_val& c);
using tsKernel4 = void (*)(scalar_val& out, const scalar_val& a, const scalar_val& b,
                           const scalar_val& c, const scalar_val& d);
// A number computed from two strings.
using tsStringKernel = void (*)(scalar_val& out, const aString* a, const aString* b);
// A one-operand kernel that also sees the call context and three fixed arrays.
using tsContextKernel = void (*)(scalar_val& out, XfnCallContext* ctx, aMatrix* a, aMatrix* b,
                                 aMatrix* c, const scalar_val& element);

// Each worker and dispatcher below comes in the patterns (A), (S, A), (A, S), (A, S1, S2) of
// an operand A with scalars S; vectors also in (S1, S2, S3, A), and typed vectors in
// (A, S1, S2, S3).
#define TS_VECTORIZE_FORMS(R, name, A, S)                \
  R* name(XfnCallContext* ctx, tsKernel1 k, A* a);       \
  R* name(XfnCallContext* ctx, tsKernel2 k, S* s, A* a); \
  R* name(XfnCallContext* ctx, tsKernel2 k, A* a, S* s); \
  R* name(XfnCallContext* ctx, tsKernel3 k, A* a, S* s1, S* s2);
#define TS_VECTORIZE_FORMS_LAST(R, name, A, S) \
  TS_VECTORIZE_FORMS(R, name, A, S)            \
  R* name(XfnCallContext* ctx, tsKernel4 k, S* s1, S* s2, S* s3, A* a);
#define TS_VECTORIZE_FORMS_BOTH(R, name, A, S) \
  TS_VECTORIZE_FORMS_LAST(R, name, A, S)       \
  R* name(XfnCallContext* ctx, tsKernel4 k, A* a, S* s1, S* s2, S* s3);

// ---- Typed vector workers -------------------------------------------------------------
// Imaginary vector (only an imaginary plane): both result planes.
TS_VECTORIZE_FORMS_BOTH(aCplxVec, tsVectorize, aImagVec, aComplex)
// Real vector, real scalars: the real parts of the results only.
TS_VECTORIZE_FORMS_BOTH(aRealVec, tsVectorize, aRealVec, aPureReal)
// Real vector, complex results kept: (V) keeps the imaginary plane only when some imaginary
// result is non-zero, the other patterns keep both planes.
TS_VECTORIZE_FORMS_BOTH(aCplxVec, tsNcVectorize, aRealVec, aComplex)
// Complex vector: both result planes.
TS_VECTORIZE_FORMS_BOTH(aCplxVec, tsVectorize, aCplxVec, aComplex)

// ---- Context form ---------------------------------------------------------------------
// The vector (operand 4, read as complex) through a context kernel; the imaginary plane is
// kept only when some imaginary result is non-zero.
aVector* tsVectorize(XfnCallContext* ctx, tsContextKernel k, aMatrix* a, aMatrix* b, aMatrix* c,
                     aVector* v);

// ---- Array loop form ------------------------------------------------------------------
// A loop over n plain real numbers that writes out[i] = the real part of the kernel's result
// on in[i], bit for bit.
using tsRealLoop = void (*)(double* out, const double* in, int64_t n);
// The answer of tsVectorize(ctx, k, v), but a real vector's elements go through `loop` a
// block at a time instead of one call of k each; a block holding an embedded element, and
// any vector that is not real, goes through k.
aVector* tsVectorize(XfnCallContext* ctx, tsKernel1 k, tsRealLoop loop, aVector* v);

// ---- Vector dispatchers ---------------------------------------------------------------
// Classify the vector (real, imaginary or complex; anything but a one-column Mat counts as
// complex) and call the matching typed worker. A real vector goes through the real worker
// when every scalar is a real number, else through the tsNcVectorize worker.
TS_VECTORIZE_FORMS_LAST(aVector, tsVectorize, aVector, aComplex)
TS_VECTORIZE_FORMS_LAST(aVector, tsNcVectorize, aVector, aComplex)

// ---- String forms ---------------------------------------------------------------------
// Every element must be an embedded string; the imaginary plane is kept only when some
// imaginary result is non-zero.
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aString* s, aVector* v);
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aVector* v, aString* s);
// Row by row: two embedded strings go to the string kernel, two numbers to the number
// kernel. Both result planes.
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, tsStringKernel sk, aVector* a, aVector* b);

// ---- Typed array workers --------------------------------------------------------------
TS_VECTORIZE_FORMS(aCplxMatrix, tsVectorize, aImagMatrix, aComplex)
TS_VECTORIZE_FORMS(aRealMatrix, tsVectorize, aRealMatrix, aPureReal)
// Array forms of tsNcVectorize always keep both planes.
TS_VECTORIZE_FORMS(aCplxMatrix, tsNcVectorize, aRealMatrix, aComplex)
TS_VECTORIZE_FORMS(aCplxMatrix, tsVectorize, aCplxMatrix, aComplex)

// ---- Array dispatchers ----------------------------------------------------------------
TS_VECTORIZE_FORMS(aMatrix, tsVectorize, aMatrix, aComplex)
TS_VECTORIZE_FORMS(aMatrix, tsNcVectorize, aMatrix, aComplex)

#undef TS_VECTORIZE_FORMS_BOTH
#undef TS_VECTORIZE_FORMS_LAST
#undef TS_VECTORIZE_FORMS

// Two operands of one shape element by element: every pairing of the real R, imaginary I and
// complex C forms, and of the untyped form A (classified as the dispatchers do) with each
// form and with itself. Real with real gives a real result (imaginary results dropped); every
// other pair keeps both planes.
#define TS_VECTORIZE_PAIRS(R, I, C, A)                          \
  R* tsVectorize(XfnCallContext* ctx, tsKernel2 k, R* a, R* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, R* a, I* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, R* a, C* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, I* a, R* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, I* a, I* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, I* a, C* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, C* a, R* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, C* a, I* b); \
  C* tsVectorize(XfnCallContext* ctx, tsKernel2 k, C* a, C* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, A* a, R* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, A* a, I* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, A* a, C* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, R* a, A* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, I* a, A* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, C* a, A* b); \
  A* tsVectorize(XfnCallContext* ctx, tsKernel2 k, A* a, A* b);

// ---- Two vectors, element by element (equal row counts) ---------------------------------
TS_VECTORIZE_PAIRS(aRealVec, aImagVec, aCplxVec, aVector)

// ---- Two arrays, element by element (equal rows and columns) ----------------------------
TS_VECTORIZE_PAIRS(aRealMatrix, aImagMatrix, aCplxMatrix, aMatrix)
#undef TS_VECTORIZE_PAIRS
