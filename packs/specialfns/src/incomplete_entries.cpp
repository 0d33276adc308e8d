// The entries "igamma" and "ibeta".
#include "entry_support.h"
#include "specialfns/entries.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

using namespace specialfns;

Anyval* igamma(XfnCallContext* ctx, Anyval* a, Anyval* x) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    if (arg_kind(a) != Arg::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
    if (arg_kind(x) != Arg::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, 2);
    const scalar_val& av = as<aComplex>(a)->data;
    const scalar_val& xv = as<aComplex>(x)->data;
    // P(a, x) is defined for every real a > 0 and x >= 0: a is used as given.
    if (av.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, 1);
    if (xv.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, 2);
    if (av.rp <= 0) return error_value(ctx, keys::MUST_BE_POSITIVE, 1);
    if (xv.rp < 0) return error_value(ctx, keys::MUST_BE_NONNEGATIVE, 2);
    ld p = 0;
    if (const char* failure = lowerGammaRatio(av.rp, xv.rp, &p))
      return value_of(aError::mk(ctx->gc, failure, 0, 0, nullptr, nullptr));
    return value_of(real_result(ctx, p));
  });
}

Anyval* ibeta(XfnCallContext* ctx, Anyval* x, Anyval* a, Anyval* b) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    Anyval* args[] = {x, a, b};
    for (int i = 0; i < 3; ++i)
      if (arg_kind(args[i]) != Arg::Number) return value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, args[i], i + 1));
    for (int i = 0; i < 3; ++i)
      if (as<aComplex>(args[i])->data.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, i + 1);
    ld v = 0;
    if (const char* failure = betaRatio(as<aComplex>(x)->data.rp, as<aComplex>(a)->data.rp,
                                        as<aComplex>(b)->data.rp, &v))
      return value_of(aError::mk(ctx->gc, failure, 0, 0, nullptr, nullptr));
    return value_of(real_result(ctx, v));
  });
}
