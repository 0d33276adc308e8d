// Value entries and typed overloads of the inverse circular and hyperbolic functions, the
// argument and the angle.
#include "valueops/numeric_entry.h"
#include "values/vectorize.h"
#include "xfn/inverse_trig.h"

#define XFN_INVERSE_TRIG_DEFINE(name, vectorize)                                       \
  aComplex* name(XfnCallContext* ctx, aComplex* z) {                                   \
    return xfn_detail::number_result(ctx, name##_kernel, z);                           \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aVector* v) { return vectorize(ctx, name##_kernel, v); } \
  Anyval* name(XfnCallContext* ctx, Anyval* a) {                                       \
    return xfn_detail::number_or_vector_entry(                                         \
        ctx, a, [](XfnCallContext* c, auto* operand) { return name(c, operand); });    \
  }
XFN_INVERSE_TRIG_FUNCTIONS(XFN_INVERSE_TRIG_DEFINE)
#undef XFN_INVERSE_TRIG_DEFINE

#define XFN_ANGLE_DEFINE(name)                                                         \
  aComplex* name(XfnCallContext* ctx, aComplex* a, aComplex* b) {                      \
    return xfn_detail::number_result(ctx, name##_kernel, a, b);                        \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aVector* a, aComplex* b) {                        \
    return tsVectorize(ctx, name##_kernel, a, b);                                      \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aComplex* a, aVector* b) {                        \
    return tsVectorize(ctx, name##_kernel, a, b);                                      \
  }                                                                                    \
  aVector* name(XfnCallContext* ctx, aVector* a, aVector* b) {                         \
    return tsVectorize(ctx, name##_kernel, a, b);                                      \
  }                                                                                    \
  Anyval* name(XfnCallContext* ctx, Anyval* a, Anyval* b) {                            \
    return xfn_detail::two_numbers_or_vectors_entry(                                   \
        ctx, a, b, [](XfnCallContext* c, auto* x, auto* y) { return name(c, x, y); }); \
  }
XFN_ANGLE_DEFINE(atan2)
XFN_ANGLE_DEFINE(angle)
#undef XFN_ANGLE_DEFINE
