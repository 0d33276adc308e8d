// Typed overloads and value entries of the Bessel functions.
#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/vectorize.h"
#include "xfn/bessel.h"

namespace {

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

// An order and an argument: the order must be a number (tested first), the argument a number
// or a one-column matrix.
template <class F>
Anyval* order_and_argument_entry(XfnCallContext* ctx, Anyval* n, Anyval* x, F f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(n);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, keys::NON_SCALAR_VALUE);
    const Operand kx = classify(x);
    if (kx == Operand::Number) return value_of(f(ctx, as<aComplex>(n), as<aComplex>(x)));
    if (kx == Operand::Vector) return value_of(f(ctx, as<aComplex>(n), as<aVector>(x)));
    return kind_error(ctx, kx, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

}  // namespace

XFN_BESSEL_ONE_ARGUMENT(XFN_DEFINE_ELEMENTWISE)

#define XFN_BESSEL_DEFINE_TWO(name)                                                         \
  aComplex* name(XfnCallContext* ctx, aComplex* n, aComplex* x) {                           \
    return xfn_detail::number_result(ctx, name##_kernel, n, x);                             \
  }                                                                                         \
  aVector* name(XfnCallContext* ctx, aComplex* n, aVector* v) {                             \
    return tsVectorize(ctx, name##_kernel, n, v);                                           \
  }                                                                                         \
  Anyval* name(XfnCallContext* ctx, Anyval* n, Anyval* x) {                                 \
    return order_and_argument_entry(ctx, n, x,                                              \
                                    [](XfnCallContext* c, aComplex* order, auto* operand) { \
                                      return name(c, order, operand);                       \
                                    });                                                     \
  }
XFN_BESSEL_WITH_ORDER(XFN_BESSEL_DEFINE_TWO)
#undef XFN_BESSEL_DEFINE_TWO
