// Dispatch patterns of the entries that work on numbers and, element by element, on
// one-column matrices (the elementary functions, rounding, factorial and their kin).
//
// Each pattern runs inside the entry guard and calls an overload set `f` with the
// context and the typed views it has tested: f(ctx, aComplex*) and f(ctx, aVector*) for one
// operand; f(ctx, x, y) with x, y each an aComplex* or an aVector* for two.
#pragma once

#include "valueops/arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace xfn_detail {


// A new number holding the kernel's result on z.
template <class Kernel>
aComplex* number_result(XfnCallContext* ctx, Kernel kernel, const aComplex* z) {
  scalar_val r{};
  kernel(r, z->data);
  return mkComplex(ctx, r);
}

template <class Kernel>
aComplex* number_result(XfnCallContext* ctx, Kernel kernel, const aComplex* a,
                        const aComplex* b) {
  scalar_val r{};
  kernel(r, a->data, b->data);
  return mkComplex(ctx, r);
}

// One operand: a number or a one-column matrix.
template <class F>
Anyval* number_or_vector_entry(XfnCallContext* ctx, Anyval* a, F f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand k = classify(a);
    if (k == Operand::Number) return value_of(f(ctx, as<aComplex>(a)));
    if (k == Operand::Vector) return value_of(f(ctx, as<aVector>(a)));
    return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

// Two operands, each a number or a one-column matrix; the first is tested first.
template <class F>
Anyval* two_numbers_or_vectors_entry(XfnCallContext* ctx, Anyval* a, Anyval* b, F f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand ka = classify(a);
    if (ka != Operand::Number && ka != Operand::Vector)
      return kind_error(ctx, ka, 1, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    const Operand kb = classify(b);
    if (kb != Operand::Number && kb != Operand::Vector)
      return kind_error(ctx, kb, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    if (ka == Operand::Number) {
      if (kb == Operand::Number) return value_of(f(ctx, as<aComplex>(a), as<aComplex>(b)));
      return value_of(f(ctx, as<aComplex>(a), as<aVector>(b)));
    }
    if (kb == Operand::Number) return value_of(f(ctx, as<aVector>(a), as<aComplex>(b)));
    return value_of(f(ctx, as<aVector>(a), as<aVector>(b)));
  });
}

// A number or a one-column matrix with a number: the second operand is tested first
// ("non-scalar value" on argument 2 unless it is a number).
template <class F>
Anyval* value_with_number_entry(XfnCallContext* ctx, Anyval* a, Anyval* b, F f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kb = classify(b);
    if (kb != Operand::Number) return kind_error(ctx, kb, 2, keys::NON_SCALAR_VALUE);
    const Operand ka = classify(a);
    if (ka == Operand::Number) return value_of(f(ctx, as<aComplex>(a), as<aComplex>(b)));
    if (ka == Operand::Vector) return value_of(f(ctx, as<aVector>(a), as<aComplex>(b)));
    return kind_error(ctx, ka, 1, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

}  // namespace xfn_detail
