// The Heaviside step "\F" and the Kronecker delta "\d".
#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "xfn/factorial.h"

void heaviside_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  out = {x.rp < 0 ? 0.0 : 1.0, 0};
}

void delta_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  if (a.ip != 0 || !isBigInteger(a.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (b.ip != 0 || !isBigInteger(b.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  out = {a.rp == b.rp ? 1.0 : 0.0, 0};
}

Anyval* heaviside(XfnCallContext* ctx, Anyval* x) {
  return xfn_detail::elementwise_entry<heaviside_kernel>(ctx, x);
}

Anyval* delta(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return xfn_detail::pairwise_entry<delta_kernel>(ctx, a, b);
}
