// The density (probability mass) built-ins of seventeen families: dbeta, dbinom, dcauchy,
// dchisq, dexp, dF, dgamma, dgeom, dhypergeom, dlnorm, dlogis, dnbinom, dnorm, dpois, dt,
// dunif and dweibull.
//
// Each has a scalar kernel that tests its arguments and throws message keys ("N.key" names
// argument N), and the forms of the distribution frame under its own name: the value form
// (the table entry), the scalar form and the vector forms.
#pragma once

#include "values/allocator.h"
#include "values/vectorize.h"
#include "values/views.h"

#define STATISTICAL_THREE_ARGUMENT_DENSITIES(X) \
  X(dbeta) X(dbinom) X(dcauchy) X(dF) X(dlnorm) X(dlogis) X(dnbinom) X(dnorm) X(dunif)
#define STATISTICAL_TWO_ARGUMENT_DENSITIES(X) \
  X(dchisq) X(dexp) X(dgamma) X(dgeom) X(dpois) X(dt) X(dweibull)

#define STATISTICAL_DECLARE_DENSITY_THREE(f)                                           \
  void f##_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a,           \
                  const scalar_val& b);                                                \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b);                     \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b);             \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b);           \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b);
#define STATISTICAL_DECLARE_DENSITY_TWO(f)                                             \
  void f##_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a);          \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a);                                \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a);                          \
  aVector* f(XfnCallContext* ctx, aVector* x, aComplex* a);

STATISTICAL_THREE_ARGUMENT_DENSITIES(STATISTICAL_DECLARE_DENSITY_THREE)
STATISTICAL_TWO_ARGUMENT_DENSITIES(STATISTICAL_DECLARE_DENSITY_TWO)

#undef STATISTICAL_DECLARE_DENSITY_THREE
#undef STATISTICAL_DECLARE_DENSITY_TWO

// dhypergeom(k, a, b, n): k successes in a sample of n from a + b items, a of them successes.
void dhypergeom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& a,
                       const scalar_val& b, const scalar_val& n);
Anyval* dhypergeom(XfnCallContext* ctx, Anyval* k, Anyval* a, Anyval* b, Anyval* n);
aComplex* dhypergeom(XfnCallContext* ctx, aComplex* k, aComplex* a, aComplex* b, aComplex* n);
aRealVec* dhypergeom(XfnCallContext* ctx, aRealVec* k, aPureReal* a, aPureReal* b, aPureReal* n);
aCplxVec* dhypergeom(XfnCallContext* ctx, aRealVec* k, aComplex* a, aComplex* b, aComplex* n);
