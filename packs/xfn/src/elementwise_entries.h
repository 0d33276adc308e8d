// Defines the three forms XFN_DECLARE_ELEMENTWISE declares beside the kernel; the matrix form
// runs the kernel through vectorize (tsVectorize, or tsNcVectorize where a real element may
// give a complex result).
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
