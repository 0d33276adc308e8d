// Arithmetic entries that refuse function operands, the matrix-power shortcut, the logical
// AND of comparison results and the conditional value.
#include <cmath>

#include "cengxfn/operators.h"
#include "entries.h"
#include "pack_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/arithmetic.h"
#include "valueops/powers.h"


namespace {

void and_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  if ((a.rp != 0.0 && a.ip != 0.0) || (b.rp != 0.0 && b.ip != 0.0)) throw keys::INVALID_ARGUMENTS;
  const bool a_real = a.ip == 0.0;
  if (a_real != (b.ip == 0.0)) throw keys::INVALID_ARGUMENTS;
  const bool both_true = a_real ? a.rp == 1.0 && b.rp == 1.0 : a.ip == 1.0 && b.ip == 1.0;
  out = {both_true ? 1.0 : 0.0, 0.0};
}

// The product entries: function operands are refused without an argument position.
template <Anyval* (*Product)(XfnCallContext*, Anyval*, Anyval*)>
Anyval* product_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return cengxfn::guarded(ctx, [&]() -> Anyval* {
    Anyval* x = cengxfn::wrap_function(ctx, a);
    Anyval* y = cengxfn::wrap_function(ctx, b);
    if (is_kind(x, Lam) || is_kind(y, Lam)) throw keys::ILLEGAL_CONTEXT;
    return Product(ctx, x, y);
  });
}

// The sum entries: two function operands are refused; one is left to the operator, which
// names its position.
template <Anyval* (*Sum)(XfnCallContext*, Anyval*, Anyval*)>
Anyval* sum_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return cengxfn::guarded(ctx, [&]() -> Anyval* {
    Anyval* x = cengxfn::wrap_function(ctx, a);
    Anyval* y = cengxfn::wrap_function(ctx, b);
    if (is_kind(x, Lam) && is_kind(y, Lam)) throw keys::ILLEGAL_CONTEXT;
    return Sum(ctx, x, y);
  });
}

}  // namespace

aComplex* AND(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  scalar_val out{};
  and_kernel(out, a->data, b->data);
  return as<aComplex>(cengxfn::number(ctx->gc, out.rp, out.ip));
}

Anyval* AND(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return elementwise_operator(ctx, and_kernel, a, b);
}

namespace cengxfn {

Anyval* mult_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return product_entry<mult>(ctx, a, b);
}

Anyval* opholder_mult_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return product_entry<opholder_mult>(ctx, a, b);
}

Anyval* plus_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) { return sum_entry<add>(ctx, a, b); }

Anyval* sub_entry(XfnCallContext* ctx, Anyval* a, Anyval* b) { return sum_entry<sub>(ctx, a, b); }

Anyval* power_entry(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  return guarded(ctx, [&]() -> Anyval* {
    Anyval* b = wrap_function(ctx, base);
    if (is_kind(b, Lam) && whole_number(exponent) >= 1) throw keys::ILLEGAL_CONTEXT;
    return pwr(ctx, b, exponent);
  });
}

Anyval* better_power_entry(XfnCallContext* ctx, Anyval* base, Anyval* exponent) {
  constexpr double LARGEST_POWER = 16000000.0;
  if (!is_kind(base, Mat) || as<sMatrix>(base)->data.dims[0] != as<sMatrix>(base)->data.dims[1] ||
      !is_kind(exponent, Num))
    return power_entry(ctx, base, exponent);
  return guarded(ctx, [&]() -> Anyval* {
    if (imag_part(exponent) != 0.0) throw keys::MUST_BE_INTEGER_ARG[2];
    const double e = real_part(exponent);
    const double n = std::floor(e + 0.1);
    if (!(std::fabs(e - n) <= 1e-10) || n > LARGEST_POWER || n < -LARGEST_POWER)
      throw keys::MUST_BE_INTEGER_ARG[2];
    return mx_power(ctx, as<aMatrix>(base), static_cast<int>(n), true);
  });
}

Anyval* ts_if(XfnCallContext* ctx, Anyval* condition, Anyval* a, Anyval* b) {
  sAnyval* c = is_kind(condition, UnitedValue) ? as<sPair>(condition)->_first : condition;
  if (!is_kind(c, Num)) return error_value(ctx, keys::MUST_BE_SCALAR, 1);
  return real_part(c) != 0.0 || imag_part(c) != 0.0 ? a : b;
}

}  // namespace cengxfn
