// The entries "\G1", "\G" and "ln\G".
#include <cmath>

#include "entry_support.h"
#include "specialfns/entries.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

using namespace specialfns;

namespace {

void gamma_kernel(scalar_val& out, const scalar_val& z) { out = complexGamma(z); }

// Upper incomplete Gamma(a, x) of real a > 0, x >= 0.
void upper_gamma_kernel(scalar_val& out, const scalar_val& a, const scalar_val& x) {
  if (a.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (a.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[1];
  if (x.rp < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[2];
  out = {to_double(upperGamma(a.rp, x.rp)), 0};
}

void ln_gamma_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  ld v = 0;
  out = {to_double(checked(lnGammaReal(x.rp, &v), v)), 0};
}

template <class Kernel>
aComplex* number(XfnCallContext* ctx, Kernel kernel, const aComplex* z) {
  scalar_val r{};
  kernel(r, z->data);
  return mkComplex(ctx, r);
}

// Gamma of a number or a vector; anything else is not an argument of it.
Anyval* gamma_of(XfnCallContext* ctx, Anyval* z) {
  switch (arg_kind(z)) {
    case Arg::Number:
      return value_of(number(ctx, gamma_kernel, as<aComplex>(z)));
    case Arg::Vector:
      return value_of(tsVectorize(ctx, gamma_kernel, as<aVector>(z)));
    default:
      return value_of(aError::mk(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 0, 0, nullptr, nullptr));
  }
}

}  // namespace

Anyval* gamma1(XfnCallContext* ctx, Anyval* z) {
  return allocation_safe_entry(ctx, [&] { return gamma_of(ctx, z); });
}

Anyval* gamma2(XfnCallContext* ctx, int32_t count, Anyval** args) {
  // The count is checked before the guard is set.
  if (count < 1 || count > 2) {
    const char* key = count < 1 ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS;
    return allocation_safe([&] { return value_of(aError::mk(ctx->gc, key, 0, 0, nullptr, nullptr)); });
  }
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    for (int i = 0; i < count; ++i) {
      const Arg k = arg_kind(args[i]);
      if (k != Arg::Number && k != Arg::Vector)
        return value_of(aError::mk(ctx->gc, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, i + 1, 0, nullptr, nullptr));
    }
    if (count == 1) return gamma_of(ctx, args[0]);
    if (arg_kind(args[0]) != Arg::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
    aComplex* a = as<aComplex>(args[0]);
    if (arg_kind(args[1]) == Arg::Number) {
      scalar_val r{};
      upper_gamma_kernel(r, a->data, as<aComplex>(args[1])->data);
      return value_of(mkComplex(ctx, r));
    }
    return value_of(tsVectorize(ctx, upper_gamma_kernel, a, as<aVector>(args[1])));
  });
}

aComplex* LnGamma(XfnCallContext* ctx, aComplex* x) {
  return allocation_safe_entry(ctx, [&] { return number(ctx, ln_gamma_kernel, x); });
}

aVector* LnGamma(XfnCallContext* ctx, aVector* x) {
  return allocation_safe_entry(ctx, [&] { return tsVectorize(ctx, ln_gamma_kernel, x); });
}

Anyval* LnGamma(XfnCallContext* ctx, Anyval* x) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const Arg k = arg_kind(x);
    if (k == Arg::Number) return value_of(number(ctx, ln_gamma_kernel, as<aComplex>(x)));
    if (k == Arg::Vector) return value_of(tsVectorize(ctx, ln_gamma_kernel, as<aVector>(x)));
    return kind_error(ctx, k, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 1);
  });
}
