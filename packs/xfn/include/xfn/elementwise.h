// Declares the forms of a function N of one number computed by its scalar kernel:
//   N_kernel(out, z)   the kernel;
//   N(ctx, aComplex*)  a new number;  N(ctx, aVector*) element by element;
//   N(ctx, Anyval*)    the value entry: guarded, "illegal context" / "XfnMustBeScalarOrVector"
//                      on argument 1 for anything but a number or a one-column matrix.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

#define XFN_DECLARE_ELEMENTWISE(name)                     \
  void name##_kernel(scalar_val& out, const scalar_val& z); \
  aComplex* name(XfnCallContext* ctx, aComplex* z);         \
  aVector* name(XfnCallContext* ctx, aVector* v);           \
  Anyval* name(XfnCallContext* ctx, Anyval* a);
