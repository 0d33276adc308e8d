// XFN_DECLARE_ELEMENTWISE declares the forms of a function N of one number computed by its scalar kernel:
//   N_kernel(out, z)   the kernel;
//   N(ctx, aComplex*)  a new number;  N(ctx, aVector*) element by element;
//   N(ctx, Anyval*)    the value entry: guarded, "illegal context" / "XfnMustBeScalarOrVector"
//                      on argument 1 for anything but a number or a one-column matrix.
// XFN_DECLARE_PAIRWISE declares those of a function of two numbers, N_kernel(out, a, b)
// declared apart: numbers and one-column matrices in any pairing (matrices element by
// element, of equal lengths); the value entry tests the first argument, then the second.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

#define XFN_DECLARE_ELEMENTWISE(name)                     \
  void name##_kernel(scalar_val& out, const scalar_val& z); \
  aComplex* name(XfnCallContext* ctx, aComplex* z);         \
  aVector* name(XfnCallContext* ctx, aVector* v);           \
  Anyval* name(XfnCallContext* ctx, Anyval* a);

#define XFN_DECLARE_PAIRWISE(name)                               \
  aComplex* name(XfnCallContext* ctx, aComplex* a, aComplex* b); \
  aVector* name(XfnCallContext* ctx, aVector* a, aComplex* b);   \
  aVector* name(XfnCallContext* ctx, aComplex* a, aVector* b);   \
  aVector* name(XfnCallContext* ctx, aVector* a, aVector* b);    \
  Anyval* name(XfnCallContext* ctx, Anyval* a, Anyval* b);
