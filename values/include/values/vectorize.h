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

// ---- Typed vector workers -------------------------------------------------------------
// Imaginary vector (only an imaginary plane): both result planes.
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aImagVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aImagVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* a, aComplex* s);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aImagVec* a, aComplex* s1, aComplex* s2);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                      aImagVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aImagVec* a, aComplex* s1, aComplex* s2,
                      aComplex* s3);
// Real vector, real scalars: the real parts of the results only.
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aRealVec* a);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aPureReal* s, aRealVec* a);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aPureReal* s);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aRealVec* a, aPureReal* s1, aPureReal* s2);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aPureReal* s1, aPureReal* s2, aPureReal* s3,
                      aRealVec* a);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aRealVec* a, aPureReal* s1, aPureReal* s2,
                      aPureReal* s3);
// Real vector, complex results kept: (V) keeps the imaginary plane only when some imaginary
// result is non-zero, the other patterns keep both planes.
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aRealVec* a);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aRealVec* a);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aComplex* s);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aRealVec* a, aComplex* s1, aComplex* s2);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                        aRealVec* a);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aRealVec* a, aComplex* s1, aComplex* s2,
                        aComplex* s3);
// Complex vector: both result planes.
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aCplxVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aCplxVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* a, aComplex* s);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aCplxVec* a, aComplex* s1, aComplex* s2);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                      aCplxVec* a);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aCplxVec* a, aComplex* s1, aComplex* s2,
                      aComplex* s3);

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
aVector* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aVector* a);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aVector* a);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aComplex* s);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aVector* a, aComplex* s1, aComplex* s2);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                     aVector* a);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aVector* a);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aVector* a);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aComplex* s);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aVector* a, aComplex* s1, aComplex* s2);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                       aVector* a);

// ---- String forms ---------------------------------------------------------------------
// Every element must be an embedded string; the imaginary plane is kept only when some
// imaginary result is non-zero.
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aString* s, aVector* v);
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aVector* v, aString* s);
// Row by row: two embedded strings go to the string kernel, two numbers to the number
// kernel. Both result planes.
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, tsStringKernel sk, aVector* a, aVector* b);

// ---- Typed array workers --------------------------------------------------------------
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aImagMatrix* a);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aImagMatrix* a);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* a, aComplex* s);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aImagMatrix* a, aComplex* s1,
                         aComplex* s2);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aRealMatrix* a);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aPureReal* s, aRealMatrix* a);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aPureReal* s);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aRealMatrix* a, aPureReal* s1,
                         aPureReal* s2);
// Array forms of tsNcVectorize always keep both planes.
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aRealMatrix* a);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aRealMatrix* a);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aComplex* s);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aRealMatrix* a, aComplex* s1,
                           aComplex* s2);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aCplxMatrix* a);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aCplxMatrix* a);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* a, aComplex* s);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aCplxMatrix* a, aComplex* s1,
                         aComplex* s2);

// ---- Array dispatchers ----------------------------------------------------------------
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aMatrix* a);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aMatrix* a);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aComplex* s);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aMatrix* a, aComplex* s1, aComplex* s2);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aMatrix* a);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aMatrix* a);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aComplex* s);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aMatrix* a, aComplex* s1, aComplex* s2);

// Two operands of one shape element by element: every pairing of the real, imaginary and
// complex views, and of the untyped one (classified as the dispatchers do) with each view and
// with itself. Real with real gives a real result (imaginary results dropped); every other
// pair keeps both planes.

// ---- Two vectors, element by element (equal row counts) ---------------------------------
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aRealVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aImagVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aCplxVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* a, aRealVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* a, aImagVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* a, aCplxVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* a, aRealVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* a, aImagVec* b);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* a, aCplxVec* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aRealVec* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aImagVec* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aCplxVec* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* a, aVector* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* a, aVector* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* a, aVector* b);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* a, aVector* b);

// ---- Two arrays, element by element (equal rows and columns) ----------------------------
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aRealMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aImagMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aCplxMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* a, aRealMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* a, aImagMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* a, aCplxMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* a, aRealMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* a, aImagMatrix* b);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* a, aCplxMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aRealMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aImagMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aCplxMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* a, aMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* a, aMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* a, aMatrix* b);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* a, aMatrix* b);
