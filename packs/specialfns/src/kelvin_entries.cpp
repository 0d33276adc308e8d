// The entries "bei" and "ber".
#include <cmath>

#include "entry_support.h"
#include "specialfns/entries.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

using namespace specialfns;

namespace {

using KelvinKernel = const char* (*)(int, ld, ld*);

// The order must be a real whole number, x real; the same checks for every element.
template <KelvinKernel kernel>
void kelvin_element(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0 || !isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  ld v = 0;
  out = {to_double(checked(kernel(static_cast<int>(std::trunc(n.rp)), x.rp, &v), v)), 0};
}

template <KelvinKernel kernel>
Anyval* kelvin_entry(XfnCallContext* ctx, Anyval* n, Anyval* x, Anyval* order_error) {
  if (order_error != nullptr) return order_error;
  const Arg k = arg_kind(x);
  if (k == Arg::Number) {
    scalar_val r{};
    kelvin_element<kernel>(r, as<aComplex>(n)->data, as<aComplex>(x)->data);
    return value_of(mkComplex(ctx, r));
  }
  if (k == Arg::Vector) return value_of(tsVectorize(ctx, kelvin_element<kernel>, as<aComplex>(n), as<aVector>(x)));
  return value_of(aError::mk(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 0, 0, nullptr, nullptr));
}

}  // namespace

Anyval* bei(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return allocation_safe_entry(ctx, [&] {
    Anyval* order_error = arg_kind(n) == Arg::Number
                              ? nullptr
                              : value_of(aError::mk(ctx->gc, keys::NON_SCALAR_VALUE, 0, 1, nullptr, nullptr));
    return kelvin_entry<beiKernel>(ctx, n, x, order_error);
  });
}

Anyval* ber(XfnCallContext* ctx, Anyval* n, Anyval* x) {
  return allocation_safe_entry(ctx, [&] {
    Anyval* order_error =
        arg_kind(n) == Arg::Number ? nullptr : value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, n, 1));
    return kelvin_entry<berKernel>(ctx, n, x, order_error);
  });
}
