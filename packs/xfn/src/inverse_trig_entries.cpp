// Value entries and typed overloads of the inverse circular and hyperbolic functions, the
// argument and the angle.
#include "elementwise_entries.h"
#include "xfn/inverse_trig.h"

XFN_INVERSE_TRIG_FUNCTIONS(XFN_DEFINE_ELEMENTWISE_WITH)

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
