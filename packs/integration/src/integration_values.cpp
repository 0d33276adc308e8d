#include "integration_values.h"

#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace integration {

Anyval* number_value(XfnCallContext* ctx, double re, double im) {
  sComplex* z = make_number(ctx->gc, re, im);
  return reinterpret_cast<Anyval*>(z);
}

bool is_real_number(const void* v) {
  return is_kind(static_cast<const sAnyval*>(v), Num) && static_cast<const sComplex*>(v)->data.ip == 0;
}

double real_part(const void* v) {
  return is_kind(static_cast<const sAnyval*>(v), Num) ? static_cast<const sComplex*>(v)->data.rp : 0.0;
}

Anyval* check_integrand(XfnCallContext* ctx, Anyval* f, int argno_function, int argno_string) {
  if (!is_kind(f, Lam)) return error_value(ctx->gc, keys::MUST_BE_FUNCTION, argno_function);
  if (is_kind(reinterpret_cast<sLambda*>(f)->_body, Str))
    return error_value(ctx->gc, keys::CANNOT_CONTAIN_STRING, argno_string);
  return nullptr;
}

Anyval* check_real_limit(XfnCallContext* ctx, Anyval* limit, int argno, bool range_context) {
  if (is_kind(limit, Num)) {
    if (reinterpret_cast<sComplex*>(limit)->data.ip != 0)
      return error_value(ctx->gc, keys::MUST_BE_REAL, argno);
    return nullptr;
  }
  return error_value(ctx->gc, range_context && is_kind(limit, Rng) ? keys::ILLEGAL_CONTEXT
                                              : keys::NON_SCALAR_VALUE, argno);
}

Anyval* check_integral_arguments(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol) {
  if (Anyval* e = check_integrand(ctx, f, INTEGRAND_ARGUMENT, INTEGRAND_ARGUMENT)) return e;
  if (Anyval* e = check_real_limit(ctx, a, LOWER_LIMIT_ARGUMENT, false)) return e;
  if (Anyval* e = check_real_limit(ctx, b, UPPER_LIMIT_ARGUMENT, false)) return e;
  if (!is_real_number(tol)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, TOLERANCE_ARGUMENT);
  return nullptr;
}

}  // namespace integration
