// Addition, subtraction, negation and conjugation: value entries and typed overloads.
#include "valueops/arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/numeric_entry.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"

using xfn_detail::classify;
using xfn_detail::is_array;
using xfn_detail::kind_error;
using xfn_detail::Operand;

using xfn_detail::number_result;

namespace {

// The element-wise dispatch of the binary operators: numbers through the kernel, a number
// with an array element by element, two arrays of the same class (vector or matrix) pairwise.
template <tsKernel2 K>
Anyval* elementwise(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return elementwise_operator(ctx, K, a, b);
}

template <tsKernel1 K>
Anyval* elementwise(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    switch (const Operand k = classify(a)) {
      case Operand::Number:
        return value_of(number_result(ctx, K, as<aComplex>(a)));
      case Operand::Vector:
        return value_of(tsVectorize(ctx, K, as<aVector>(a)));
      case Operand::Matrix:
        return value_of(tsVectorize(ctx, K, as<aMatrix>(a)));
      default:
        return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
    }
  });
}

}  // namespace

Anyval* elementwise_operator(XfnCallContext* ctx, tsKernel2 kernel, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand ka = classify(a);
    if (ka != Operand::Number && !is_array(ka)) return kind_error(ctx, ka, 1, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
    const Operand kb = classify(b);
    if (kb != Operand::Number && !is_array(kb)) return kind_error(ctx, kb, 2, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
    if (ka == Operand::Number) {
      auto* x = as<aComplex>(a);
      if (kb == Operand::Number) {
        scalar_val r{};
        kernel(r, x->data, as<aComplex>(b)->data);
        return value_of(mkComplex(ctx, r));
      }
      if (kb == Operand::Vector) return value_of(tsVectorize(ctx, kernel, x, as<aVector>(b)));
      return value_of(tsVectorize(ctx, kernel, x, as<aMatrix>(b)));
    }
    if (kb == Operand::Number) {
      auto* y = as<aComplex>(b);
      if (ka == Operand::Vector) return value_of(tsVectorize(ctx, kernel, as<aVector>(a), y));
      return value_of(tsVectorize(ctx, kernel, as<aMatrix>(a), y));
    }
    if (ka != kb) return error_value(ctx, keys::ARRAY_SIZE_MISMATCH);
    if (ka == Operand::Vector)
      return value_of(tsVectorize(ctx, kernel, as<aVector>(a), as<aVector>(b)));
    return value_of(tsVectorize(ctx, kernel, as<aMatrix>(a), as<aMatrix>(b)));
  });
}

Anyval* add(XfnCallContext* ctx, Anyval* a, Anyval* b) { return elementwise<tsadd>(ctx, a, b); }
Anyval* sub(XfnCallContext* ctx, Anyval* a, Anyval* b) { return elementwise<tssub>(ctx, a, b); }
Anyval* neg(XfnCallContext* ctx, Anyval* a) { return elementwise<tsneg>(ctx, a); }
Anyval* conjugate(XfnCallContext* ctx, Anyval* a) { return elementwise<tsconjugate>(ctx, a); }

// The typed overloads, one line each.
#define TS_BINARY_OVERLOADS(name, kernel)                         \
  aComplex* name(XfnCallContext* ctx, aComplex* a, aComplex* b) { \
    return number_result(ctx, kernel, a, b);                      \
  }                                                               \
  aVector* name(XfnCallContext* ctx, aComplex* a, aVector* b) {   \
    return tsVectorize(ctx, kernel, a, b);                        \
  }                                                               \
  aVector* name(XfnCallContext* ctx, aVector* a, aComplex* b) {   \
    return tsVectorize(ctx, kernel, a, b);                        \
  }                                                               \
  aVector* name(XfnCallContext* ctx, aVector* a, aVector* b) {    \
    return tsVectorize(ctx, kernel, a, b);                        \
  }                                                               \
  aMatrix* name(XfnCallContext* ctx, aComplex* a, aMatrix* b) {   \
    return tsVectorize(ctx, kernel, a, b);                        \
  }                                                               \
  aMatrix* name(XfnCallContext* ctx, aMatrix* a, aComplex* b) {   \
    return tsVectorize(ctx, kernel, a, b);                        \
  }                                                               \
  aMatrix* name(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {    \
    return tsVectorize(ctx, kernel, a, b);                        \
  }
TS_BINARY_OVERLOADS(add, tsadd)
TS_BINARY_OVERLOADS(sub, tssub)
#undef TS_BINARY_OVERLOADS

#define TS_UNARY_OVERLOADS(name, kernel)                                                 \
  aComplex* name(XfnCallContext* ctx, aComplex* a) { return number_result(ctx, kernel, a); } \
  aVector* name(XfnCallContext* ctx, aVector* a) { return tsVectorize(ctx, kernel, a); } \
  aMatrix* name(XfnCallContext* ctx, aMatrix* a) { return tsVectorize(ctx, kernel, a); }
TS_UNARY_OVERLOADS(neg, tsneg)
TS_UNARY_OVERLOADS(conjugate, tsconjugate)
#undef TS_UNARY_OVERLOADS
