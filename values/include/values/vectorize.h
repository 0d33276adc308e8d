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

// ---- Typed vector workers -------------------------------------------------------------
// Imaginary vector (only an imaginary plane): both result planes.
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aImagVec* v);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aImagVec* v);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagVec* v, aComplex* s);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aImagVec* v, aComplex* s1, aComplex* s2);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aImagVec* v, aComplex* s1, aComplex* s2,
                      aComplex* s3);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                      aImagVec* v);
// Real vector, real scalars: the real parts of the results only.
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aRealVec* v);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aPureReal* s, aRealVec* v);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* v, aPureReal* s);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aRealVec* v, aPureReal* s1, aPureReal* s2);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aRealVec* v, aPureReal* s1, aPureReal* s2,
                      aPureReal* s3);
aRealVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aPureReal* s1, aPureReal* s2, aPureReal* s3,
                      aRealVec* v);
// Real vector, complex results kept: (V) keeps the imaginary plane only when some imaginary
// result is non-zero, the other patterns keep both planes.
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aRealVec* v);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aRealVec* v);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aRealVec* v, aComplex* s);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aRealVec* v, aComplex* s1, aComplex* s2);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aRealVec* v, aComplex* s1, aComplex* s2,
                        aComplex* s3);
aCplxVec* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                        aRealVec* v);
// Complex vector: both result planes.
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aCplxVec* v);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aCplxVec* v);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxVec* v, aComplex* s);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aCplxVec* v, aComplex* s1, aComplex* s2);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aCplxVec* v, aComplex* s1, aComplex* s2,
                      aComplex* s3);
aCplxVec* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                      aCplxVec* v);

// ---- Context form ---------------------------------------------------------------------
// The vector (operand 4, read as complex) through a context kernel; the imaginary plane is
// kept only when some imaginary result is non-zero.
aVector* tsVectorize(XfnCallContext* ctx, tsContextKernel k, aMatrix* a, aMatrix* b, aMatrix* c,
                     aVector* v);

// ---- Vector dispatchers ---------------------------------------------------------------
// Classify the vector (real, imaginary or complex; anything but a one-column Mat counts as
// complex) and call the matching typed worker. A real vector goes through the real worker
// when every scalar is a real number, else through the tsNcVectorize worker.
aVector* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aVector* v);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aVector* v);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* v, aComplex* s);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aVector* v, aComplex* s1, aComplex* s2);
aVector* tsVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                     aVector* v);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aVector* v);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aVector* v);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aVector* v, aComplex* s);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aVector* v, aComplex* s1, aComplex* s2);
aVector* tsNcVectorize(XfnCallContext* ctx, tsKernel4 k, aComplex* s1, aComplex* s2, aComplex* s3,
                       aVector* v);

// ---- String forms ---------------------------------------------------------------------
// Every element must be an embedded string; the imaginary plane is kept only when some
// imaginary result is non-zero.
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aString* s, aVector* v);
aVector* tsVectorize(XfnCallContext* ctx, tsStringKernel k, aVector* v, aString* s);
// Row by row: two embedded strings go to the string kernel, two numbers to the number
// kernel. Both result planes.
aVector* tsVectorize(XfnCallContext* ctx, tsKernel2 k, tsStringKernel sk, aVector* a, aVector* b);

// ---- Typed array workers --------------------------------------------------------------
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aImagMatrix* m);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aImagMatrix* m);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aImagMatrix* m, aComplex* s);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aImagMatrix* m, aComplex* s1,
                         aComplex* s2);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aRealMatrix* m);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aPureReal* s, aRealMatrix* m);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* m, aPureReal* s);
aRealMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aRealMatrix* m, aPureReal* s1,
                         aPureReal* s2);
// Array forms of tsNcVectorize always keep both planes.
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aRealMatrix* m);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aRealMatrix* m);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aRealMatrix* m, aComplex* s);
aCplxMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aRealMatrix* m, aComplex* s1,
                           aComplex* s2);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aCplxMatrix* m);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aCplxMatrix* m);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aCplxMatrix* m, aComplex* s);
aCplxMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aCplxMatrix* m, aComplex* s1,
                         aComplex* s2);

// ---- Array dispatchers ----------------------------------------------------------------
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel1 k, aMatrix* m);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aMatrix* m);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* m, aComplex* s);
aMatrix* tsVectorize(XfnCallContext* ctx, tsKernel3 k, aMatrix* m, aComplex* s1, aComplex* s2);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel1 k, aMatrix* m);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aComplex* s, aMatrix* m);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel2 k, aMatrix* m, aComplex* s);
aMatrix* tsNcVectorize(XfnCallContext* ctx, tsKernel3 k, aMatrix* m, aComplex* s1, aComplex* s2);

// ---- Two vectors, element by element (equal row counts) ---------------------------------
// Real with real gives a real vector (imaginary results dropped); every other pair keeps both
// planes. The untyped sides are classified as the dispatchers do.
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
