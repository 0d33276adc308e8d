// The forms every distribution built-in exports under its own name: the scalar kernel, the
// value form (the table entry), the scalar form and the vector forms. Two-parameter members
// take any one-column matrix first; the others a real one.
#pragma once

#include "values/allocator.h"
#include "values/vectorize.h"
#include "values/views.h"

#define STATISTICAL_DECLARE_THREE(f)                                                    \
  void f##_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a,            \
                  const scalar_val& b);                                                 \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b);                      \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b);              \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b);            \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b);
#define STATISTICAL_DECLARE_TWO(f)                                                      \
  void f##_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a);           \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a);                                 \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a);                           \
  aVector* f(XfnCallContext* ctx, aVector* x, aComplex* a);
#define STATISTICAL_DECLARE_FOUR(f)                                                     \
  void f##_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a,            \
                  const scalar_val& b, const scalar_val& c);                            \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b, Anyval* c);           \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b, aComplex* c); \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b,             \
              aPureReal* c);                                                            \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b, aComplex* c);
