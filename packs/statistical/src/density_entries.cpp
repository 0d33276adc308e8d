// The value, scalar and vector forms of the density built-ins, each the distribution frame
// applied to the family's kernel.
#include "distribution_frame.h"
#include "statistical/densities.h"

using statistical::scalar_form;
using statistical::value_form;

#define STATISTICAL_DEFINE_DENSITY_THREE(f)                                                \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b) {                        \
    return value_form<f##_kernel>(ctx, x, a, b);                                           \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b) {                \
    return scalar_form<f##_kernel>(ctx, x, a, b);                                          \
  }                                                                                        \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b) {              \
    return tsVectorize(ctx, f##_kernel, x, a, b);                                          \
  }                                                                                        \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b) {                \
    return tsNcVectorize(ctx, f##_kernel, x, a, b);                                        \
  }
#define STATISTICAL_DEFINE_DENSITY_TWO(f)                                                  \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a) {                                   \
    return value_form<f##_kernel>(ctx, x, a);                                              \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a) {                             \
    return scalar_form<f##_kernel>(ctx, x, a);                                             \
  }                                                                                        \
  aVector* f(XfnCallContext* ctx, aVector* x, aComplex* a) {                               \
    return tsVectorize(ctx, f##_kernel, x, a);                                             \
  }

STATISTICAL_THREE_ARGUMENT_DENSITIES(STATISTICAL_DEFINE_DENSITY_THREE)
STATISTICAL_TWO_ARGUMENT_DENSITIES(STATISTICAL_DEFINE_DENSITY_TWO)

Anyval* dhypergeom(XfnCallContext* ctx, Anyval* k, Anyval* a, Anyval* b, Anyval* n) {
  return value_form<dhypergeom_kernel>(ctx, k, a, b, n);
}
aComplex* dhypergeom(XfnCallContext* ctx, aComplex* k, aComplex* a, aComplex* b, aComplex* n) {
  return scalar_form<dhypergeom_kernel>(ctx, k, a, b, n);
}
aRealVec* dhypergeom(XfnCallContext* ctx, aRealVec* k, aPureReal* a, aPureReal* b, aPureReal* n) {
  return tsVectorize(ctx, dhypergeom_kernel, k, a, b, n);
}
aCplxVec* dhypergeom(XfnCallContext* ctx, aRealVec* k, aComplex* a, aComplex* b, aComplex* n) {
  return tsNcVectorize(ctx, dhypergeom_kernel, k, a, b, n);
}
