// The value, scalar and vector forms of the cumulative distribution and quantile built-ins,
// each the frame applied to the member's kernel.
#include "distribution_frame.h"
#include "values/message_keys.h"

namespace statistical {

aError* parameter_error(XfnCallContext* ctx, Anyval* v, int pos) {
  if (kind_of(v) == Num) return nullptr;
  return mkError(ctx, is_function_like(v) ? keys::ILLEGAL_CONTEXT : keys::NON_SCALAR_VALUE, pos, 0);
}

}  // namespace statistical

using statistical::scalar_form;
using statistical::value_form;

#define STATISTICAL_DEFINE_THREE(f)                                                        \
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
#define STATISTICAL_DEFINE_TWO(f)                                                          \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a) {                                   \
    return value_form<f##_kernel>(ctx, x, a);                                              \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a) {                             \
    return scalar_form<f##_kernel>(ctx, x, a);                                             \
  }                                                                                        \
  aVector* f(XfnCallContext* ctx, aVector* x, aComplex* a) {                               \
    return tsVectorize(ctx, f##_kernel, x, a);                                             \
  }
#define STATISTICAL_DEFINE_FOUR(f)                                                         \
  Anyval* f(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b, Anyval* c) {             \
    return value_form<f##_kernel>(ctx, x, a, b, c);                                        \
  }                                                                                        \
  aComplex* f(XfnCallContext* ctx, aComplex* x, aComplex* a, aComplex* b, aComplex* c) {   \
    return scalar_form<f##_kernel>(ctx, x, a, b, c);                                       \
  }                                                                                        \
  aRealVec* f(XfnCallContext* ctx, aRealVec* x, aPureReal* a, aPureReal* b,                \
              aPureReal* c) {                                                              \
    return tsVectorize(ctx, f##_kernel, x, a, b, c);                                       \
  }                                                                                        \
  aCplxVec* f(XfnCallContext* ctx, aRealVec* x, aComplex* a, aComplex* b, aComplex* c) {   \
    return tsNcVectorize(ctx, f##_kernel, x, a, b, c);                                     \
  }

STATISTICAL_THREE_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_THREE)
STATISTICAL_TWO_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_TWO)
STATISTICAL_FOUR_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_FOUR)
