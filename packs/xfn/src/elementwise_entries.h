// Defines the forms XFN_DECLARE_ELEMENTWISE and XFN_DECLARE_PAIRWISE declare beside the
// kernel; matrix forms run the kernel through vectorize (tsVectorize, or tsNcVectorize where
// a real element may give a complex result).
#pragma once

#include "valueops/numeric_entry.h"
#include "values/vectorize.h"
#include "xfn/elementwise.h"

#define XFN_DEFINE_ELEMENTWISE_WITH(name, vectorize)                                         \
  aComplex* name(XfnCallContext* ctx, aComplex* z) {                                        \
    return xfn_detail::number_result(ctx, name##_kernel, z);                                \
  }                                                                                         \
  aVector* name(XfnCallContext* ctx, aVector* v) { return vectorize(ctx, name##_kernel, v); } \
  Anyval* name(XfnCallContext* ctx, Anyval* a) {                                            \
    return xfn_detail::number_or_vector_entry(                                              \
        ctx, a, [](XfnCallContext* c, auto* operand) { return name(c, operand); });         \
  }
#define XFN_DEFINE_ELEMENTWISE(name) XFN_DEFINE_ELEMENTWISE_WITH(name, tsVectorize)

#define XFN_DEFINE_PAIRWISE(name)                                                      \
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
