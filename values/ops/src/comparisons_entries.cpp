// The ordering operators: typed overloads over the kernels, the value-level entries that
// dispatch on the argument kinds, and the table operators that set the tie mode first.
#include "comparisons_ops.h"
#include "valueops/engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/comparisons.h"
#include "valueops/constructors.h"
#include "valueops/equality.h"

using xfn_support::is_callable;
using xfn_support::is_vector;
using xfn_support::kind_of;

namespace {

using namespace comparisons_detail;

template <class Op>
aComplex* numbers(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  scalar_val r{};
  Op::number_kernel(r, a->data, b->data);
  return mkComplex(ctx, r);
}
template <class Op>
aComplex* strings(XfnCallContext* ctx, aString* a, aString* b) {
  scalar_val r{};
  Op::string_kernel(r, a, b);
  return mkComplex(ctx, r);
}
template <class Op>
aVector* vector_number(XfnCallContext* ctx, aVector* a, aComplex* b) {
  return tsVectorize(ctx, Op::number_kernel, a, b);
}
template <class Op>
aVector* number_vector(XfnCallContext* ctx, aComplex* a, aVector* b) {
  return tsVectorize(ctx, Op::number_kernel, a, b);
}
template <class Op>
aVector* vector_string(XfnCallContext* ctx, aVector* a, aString* b) {
  return tsVectorize(ctx, Op::string_kernel, a, b);
}
template <class Op>
aVector* string_vector(XfnCallContext* ctx, aString* a, aVector* b) {
  return tsVectorize(ctx, Op::string_kernel, a, b);
}
template <class Op>
aVector* vectors(XfnCallContext* ctx, aVector* a, aVector* b) {
  return tsVectorize(ctx, Op::number_kernel, Op::string_kernel, a, b);
}

// The error for an unexpected second argument.
Anyval* second_error(XfnCallContext* ctx, Anyval* b, const char* key) {
  return error_value(ctx, is_callable(b) ? keys::ILLEGAL_CONTEXT : key, 2);
}

template <class Op>
Anyval* ordering_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const BaseType kb = kind_of(b);
    const bool b_vector = is_vector(b);
    if (kind_of(a) == Num) {
      if (kb == Num) return value_of(numbers<Op>(ctx, as<aComplex>(a), as<aComplex>(b)));
      if (b_vector) return value_of(number_vector<Op>(ctx, as<aComplex>(a), as<aVector>(b)));
      return second_error(ctx, b, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    }
    if (kind_of(a) == Str) {
      if (kb == Str) return value_of(strings<Op>(ctx, as<aString>(a), as<aString>(b)));
      if (b_vector) return value_of(string_vector<Op>(ctx, as<aString>(a), as<aVector>(b)));
      return second_error(ctx, b, keys::XFN_MUST_BE_STRING_OR_VECTOR);
    }
    if (is_vector(a)) {
      if (kb == Num) return value_of(vector_number<Op>(ctx, as<aVector>(a), as<aComplex>(b)));
      if (kb == Str) return value_of(vector_string<Op>(ctx, as<aVector>(a), as<aString>(b)));
      if (b_vector) return value_of(vectors<Op>(ctx, as<aVector>(a), as<aVector>(b)));
      return second_error(ctx, b, keys::XFN_MUST_BE_STRING_SCALAR_OR_VECTOR);
    }
    return error_value(ctx, is_callable(a) ? keys::ILLEGAL_CONTEXT : keys::XFN_MUST_BE_STRING_SCALAR_OR_VECTOR, 1);
  });
}

// Sets the tie mode from the engine, then compares.
template <class Op>
Anyval* operator_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  set_ordering_tie_mode(exact_equality_in_force(ctx) ? ValueComparer::EXACT
                                                     : ValueComparer::APPROXIMATE);
  return ordering_entry<Op>(ctx, a, b);
}

}  // namespace

#define TS_ORDERING_OVERLOADS(NAME, OP)                                                      \
  Anyval* NAME(XfnCallContext* ctx, Anyval* a, Anyval* b) {                                  \
    return ordering_entry<OP>(ctx, a, b);                                                    \
  }                                                                                          \
  aComplex* NAME(XfnCallContext* ctx, aComplex* a, aComplex* b) {                            \
    return numbers<OP>(ctx, a, b);                                                           \
  }                                                                                          \
  aComplex* NAME(XfnCallContext* ctx, aString* a, aString* b) {                              \
    return strings<OP>(ctx, a, b);                                                           \
  }                                                                                          \
  aVector* NAME(XfnCallContext* ctx, aVector* a, aComplex* b) {                              \
    return vector_number<OP>(ctx, a, b);                                                     \
  }                                                                                          \
  aVector* NAME(XfnCallContext* ctx, aComplex* a, aVector* b) {                              \
    return number_vector<OP>(ctx, a, b);                                                     \
  }                                                                                          \
  aVector* NAME(XfnCallContext* ctx, aVector* a, aString* b) {                               \
    return vector_string<OP>(ctx, a, b);                                                     \
  }                                                                                          \
  aVector* NAME(XfnCallContext* ctx, aString* a, aVector* b) {                               \
    return string_vector<OP>(ctx, a, b);                                                     \
  }                                                                                          \
  aVector* NAME(XfnCallContext* ctx, aVector* a, aVector* b) { return vectors<OP>(ctx, a, b); }

TS_ORDERING_OVERLOADS(Exgthan, Greater)
TS_ORDERING_OVERLOADS(Exgthaneq, GreaterEq)
TS_ORDERING_OVERLOADS(Exlthan, Less)
TS_ORDERING_OVERLOADS(Exlthaneq, LessEq)

#undef TS_ORDERING_OVERLOADS

Anyval* gthan(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return operator_entry<Greater>(ctx, a, b);
}
Anyval* gthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return operator_entry<GreaterEq>(ctx, a, b);
}
Anyval* lthan(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return operator_entry<Less>(ctx, a, b);
}
Anyval* lthaneq(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return operator_entry<LessEq>(ctx, a, b);
}
