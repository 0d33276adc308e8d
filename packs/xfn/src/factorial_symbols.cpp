// The three-index permutation symbol "\e" and the mixed-number operator "-mixednum".
#include <cmath>

#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "xfn/factorial.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

Anyval* permutation_symbol(XfnCallContext* ctx, Anyval* i, Anyval* j, Anyval* k,
                           Anyval* origin) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    Anyval* const index[3] = {i, j, k};
    for (int n = 0; n < 3; ++n)
      if (classify(index[n]) == Operand::Callable) return error_value(ctx, keys::ILLEGAL_CONTEXT, n + 1);
    for (int n = 0; n < 3; ++n)
      if (classify(index[n]) != Operand::Number) return error_value(ctx, keys::NON_SCALAR_VALUE, n + 1);
    for (int n = 0; n < 3; ++n)
      if (!isInteger(ctx, as<aComplex>(index[n]))) return error_value(ctx, keys::MUST_BE_INTEGER, n + 1);
    // The origin comes from the worksheet, not from the user's arguments; it is read only
    // when it is a number.
    const Operand ko = classify(origin);
    if (ko != Operand::Number) return kind_error(ctx, ko, 4, keys::NON_SCALAR_VALUE);
    // Positions are worked out in doubles: an origin far outside the int range would make
    // an int difference wrap into the range 0..2.
    const double o = std::trunc(as<aComplex>(origin)->data.rp);
    int position[3] = {};
    for (int n = 0; n < 3; ++n) {
      const double p = std::floor(as<aComplex>(index[n])->data.rp + 0.1) - o;
      if (!(p >= 0 && p <= 2)) return error_value(ctx, keys::DOMAIN_ERROR, n + 1);
      position[n] = static_cast<int>(p);
    }
    const int code = 100 * position[0] + 10 * position[1] + position[2];
    double value = 0;
    if (code == 12 || code == 120 || code == 201) value = 1;
    if (code == 21 || code == 102 || code == 210) value = -1;
    return value_of(mkComplex(ctx, value, 0));
  });
}

Anyval* mixednum_op(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    Anyval* const part[3] = {a, b, c};
    const int path[3] = {ErrorNode(1, 1), ErrorNode(2, 2, 1), ErrorNode(2, 2, 2)};
    for (int n = 0; n < 3; ++n)
      if (classify(part[n]) != Operand::Number || as<aComplex>(part[n])->data.ip != 0)
        return error_value(ctx, keys::MUST_BE_REAL, path[n]);
    double v[3] = {};
    for (int n = 0; n < 3; ++n) {
      v[n] = as<aComplex>(part[n])->data.rp;
      if (!isBigInteger(v[n])) return error_value(ctx, keys::MUST_BE_INTEGER, path[n]);
    }
    for (int n = 1; n < 3; ++n)
      if (v[n] < 0) return error_value(ctx, keys::MUST_BE_NONNEGATIVE, path[n]);
    // A zero denominator divides by zero ("singularity"), or 0 / 0 is invalid.
    const long double fraction = static_cast<long double>(v[1]) / v[2];
    const long double whole = v[0];
    return value_of(mkComplex(
        ctx, static_cast<double>(v[0] >= 0 ? whole + fraction : whole - fraction), 0));
  });
}
