// Value entries of the Bessel functions.
#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/vectorize.h"
#include "xfn/bessel.h"

namespace {

using xfn_detail::classify;
using xfn_detail::elementwise;
using xfn_detail::elementwise_entry;
using xfn_detail::kind_error;
using xfn_detail::Operand;

// An order and an argument: the order must be a number (tested first), the argument a number
// or a one-column matrix.
template <tsKernel2 Kernel>
Anyval* order_and_argument_entry(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(n);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, keys::NON_SCALAR_VALUE);
    const Operand kx = classify(x);
    if (kx == Operand::Number)
      return value_of(elementwise(ctx, Kernel, as<aComplex>(n), as<aComplex>(x)));
    if (kx == Operand::Vector)
      return value_of(elementwise(ctx, Kernel, as<aComplex>(n), as<aVector>(x)));
    return kind_error(ctx, kx, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
  });
}

}  // namespace

Anyval* J0(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<J0_kernel>(ctx, x); }
Anyval* J1(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<J1_kernel>(ctx, x); }
Anyval* I0(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<I0_kernel>(ctx, x); }
Anyval* I1(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<I1_kernel>(ctx, x); }
Anyval* K0(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<K0_kernel>(ctx, x); }
Anyval* K1(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<K1_kernel>(ctx, x); }
Anyval* Y0(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<Y0_kernel>(ctx, x); }
Anyval* Y1(XfnCallContext* ctx, Anyval* x) { return elementwise_entry<Y1_kernel>(ctx, x); }

Anyval* Jn(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return order_and_argument_entry<Jn_kernel>(ctx, n, x);
}
Anyval* In(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return order_and_argument_entry<In_kernel>(ctx, n, x);
}
Anyval* Kn(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return order_and_argument_entry<Kn_kernel>(ctx, n, x);
}
Anyval* Yn(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return order_and_argument_entry<Yn_kernel>(ctx, n, x);
}
