// Value entries and typed overloads of the circular and hyperbolic functions.
#include "valueops/numeric_entry.h"
#include "values/vectorize.h"
#include "xfn/trig.h"

#define XFN_TRIG_DEFINE(name)                                                          \
  aComplex* name(XfnCallContext* ctx, aComplex* z) {                                   \
    return xfn_detail::number_result(ctx, name##_kernel, z);                           \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aVector* v) {                                     \
    return tsVectorize(ctx, name##_kernel, v);                                         \
  }                                                                                    \
  Anyval* name(XfnCallContext* ctx, Anyval* a) {                                       \
    return xfn_detail::number_or_vector_entry(                                         \
        ctx, a, [](XfnCallContext* c, auto* operand) { return name(c, operand); });    \
  }
XFN_TRIG_FUNCTIONS(XFN_TRIG_DEFINE)
#undef XFN_TRIG_DEFINE
