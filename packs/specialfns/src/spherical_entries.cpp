// The exported forms of js and ys, and the Airy entries.
#include <cmath>

#include "entry_support.h"
#include "specialfns/entries.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

using namespace specialfns;

namespace {

void js_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  const int whole = nonint(n.rp);
  if (whole == 1) throw keys::MUST_BE_INTEGER_ARG[1];
  if (whole != 0) throw keys::DOMAIN_ERROR_ARG[1];
  const int order = static_cast<int>(std::trunc(n.rp));
  if (x.rp == 0) {
    // j_n(0): 1 for n = 0, 0 above; the negative orders have a pole there.
    if (order < 0) throw keys::SINGULARITY;
    out = {order == 0 ? 1.0 : 0.0, 0};
    return;
  }
  ld v = 0;
  out = {to_double(checked(jsKernel(order, x.rp, &v), v)), 0};
}

void ys_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  const int whole = nonint(n.rp);
  if (whole == 1) throw keys::MUST_BE_INTEGER_ARG[1];
  if (n.rp < -200) throw keys::DOMAIN_ERROR_ARG[1];
  if (whole != 0) throw keys::DOMAIN_ERROR;
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (x.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  ld v = 0;
  out = {to_double(checked(ysKernel(static_cast<int>(std::trunc(n.rp)), x.rp, &v), v)), 0};
}

using Kernel2 = void (*)(scalar_val&, const scalar_val&, const scalar_val&);

aComplex* number(XfnCallContext* ctx, Kernel2 kernel, aComplex* n, aComplex* x) {
  scalar_val r{};
  kernel(r, n->data, x->data);
  return mkComplex(ctx, r);
}

Anyval* order_entry(XfnCallContext* ctx, Kernel2 kernel, Anyval* n, Anyval* x) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const Arg kn = arg_kind(n);
    if (kn != Arg::Number) return kind_error(ctx, kn, keys::NON_SCALAR_VALUE, 1);
    const Arg kx = arg_kind(x);
    if (kx == Arg::Number) return value_of(number(ctx, kernel, as<aComplex>(n), as<aComplex>(x)));
    if (kx == Arg::Vector) return value_of(tsVectorize(ctx, kernel, as<aComplex>(n), as<aVector>(x)));
    return kind_error(ctx, kx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 2);
  });
}

template <bool ai>
void airy_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  ld a = 0, b = 0;
  if (const char* failure = airyPair(x.rp, &a, &b)) throw failure;
  out = {to_double(ai ? a : b), 0};
}

template <bool ai>
Anyval* airy_entry(XfnCallContext* ctx, Anyval* x) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const Arg k = arg_kind(x);
    if (k == Arg::Number) {
      scalar_val r{};
      airy_kernel<ai>(r, as<aComplex>(x)->data);
      return value_of(mkComplex(ctx, r));
    }
    if (k == Arg::Vector) return value_of(tsVectorize(ctx, airy_kernel<ai>, as<aVector>(x)));
    return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 1);
  });
}

}  // namespace

Anyval* js(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_entry(ctx, js_kernel, n, x); }
Anyval* ys(XfnCallContext* ctx, Anyval* n, Anyval* x) { return order_entry(ctx, ys_kernel, n, x); }

aComplex* js(XfnCallContext* ctx, aComplex* n, aComplex* x) {
  return allocation_safe_entry(ctx, [&] { return number(ctx, js_kernel, n, x); });
}
aComplex* ys(XfnCallContext* ctx, aComplex* n, aComplex* x) {
  return allocation_safe_entry(ctx, [&] { return number(ctx, ys_kernel, n, x); });
}
aVector* js(XfnCallContext* ctx, aComplex* n, aVector* x) {
  return allocation_safe_entry(ctx, [&] { return tsVectorize(ctx, js_kernel, n, x); });
}
aVector* ys(XfnCallContext* ctx, aComplex* n, aVector* x) {
  return allocation_safe_entry(ctx, [&] { return tsVectorize(ctx, ys_kernel, n, x); });
}

Anyval* airyAiEntry(XfnCallContext* ctx, Anyval* x) { return airy_entry<true>(ctx, x); }
Anyval* airyBiEntry(XfnCallContext* ctx, Anyval* x) { return airy_entry<false>(ctx, x); }
