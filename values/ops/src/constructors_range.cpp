// Range constructors: guarded entries whose errors name the offending argument.
#include <cmath>

#include "valueops/arithmetic_dispatch.h"
#include "platform/c_locale.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"

using xfn_detail::classify;
using xfn_detail::Operand;

namespace {

// The number a range bound stands for: a symbolic text is read as a number, a big complex
// value gives its number. A key on failure ("must be scalar", "must be real").
const char* normalise(XfnCallContext* ctx, Anyval*& v) {
  if (v != nullptr && !is_pseudo_pointer(v)) {
    if (v->type == SymExpr) {
      const char* text = as<sSymbolicExpression>(v)->data.val;
      v = value_of(mkComplex(ctx, text != nullptr ? ts::crt_strtod(text, nullptr) : 0.0, 0.0));
    } else if (v->type == BigComplex) {
      v = static_cast<Anyval*>(as<sPair>(v)->_second);
    }
  }
  if (classify(v) != Operand::Number) return keys::MUST_BE_SCALAR;
  if (as<sComplex>(v)->data.ip != 0) return keys::MUST_BE_REAL;
  return nullptr;
}

// Callable arguments first (all of them), then each bound normalised in turn.
template <size_t N>
Anyval* check_bounds(XfnCallContext* ctx, Anyval* (&bounds)[N]) {
  for (size_t k = 0; k < N; ++k)
    if (classify(bounds[k]) == Operand::Callable)
      return error_value(ctx, keys::ILLEGAL_CONTEXT, static_cast<int>(k + 1));
  for (size_t k = 0; k < N; ++k)
    if (const char* key = normalise(ctx, bounds[k])) return error_value(ctx, key, static_cast<int>(k + 1));
  // A NaN bound would give a range that never ends.
  for (Anyval* bound : bounds)
    if (std::isnan(as<sComplex>(bound)->data.rp)) return error_value(ctx, keys::ILLEGAL_RANGE);
  return nullptr;
}

double real_part(const Anyval* v) { return as<sComplex>(v)->data.rp; }

Anyval* range3(XfnCallContext* ctx, Anyval* first, Anyval* second, Anyval* last) {
  Anyval* bounds[] = {first, second, last};
  if (Anyval* e = check_bounds(ctx, bounds)) return e;
  const double f = real_part(bounds[0]);
  const double s = real_part(bounds[1]);
  const double l = real_part(bounds[2]);
  if (f < s ? l < f : (f == s || l > f)) return error_value(ctx, keys::ILLEGAL_RANGE);
  const double step = std::fabs(s - f);
  constexpr double MOST_STEPS = 1e9;
  if ((std::fabs(l - f) + step * 1e-05) / step >= MOST_STEPS) return error_value(ctx, keys::ILLEGAL_RANGE);
  return value_of(aRange::mk(ctx->gc, bounds[0], bounds[1], bounds[2]));
}

Anyval* range2(XfnCallContext* ctx, Anyval* first, Anyval* last) {
  Anyval* bounds[] = {first, last};
  if (Anyval* e = check_bounds(ctx, bounds)) return e;
  auto* start = as<aComplex>(bounds[0]);
  aComplex* second = real_part(bounds[1]) >= start->data.rp ? add(ctx, start, sComplexOne)
                                                            : sub(ctx, start, sComplexOne);
  return range3(ctx, bounds[0], value_of(second), bounds[1]);
}

}  // namespace

Anyval* mkRange(XfnCallContext* ctx, Anyval* first, Anyval* second, Anyval* last) {
  return guarded_entry(ctx, [&] { return range3(ctx, first, second, last); });
}

Anyval* mkRange(XfnCallContext* ctx, Anyval* first, Anyval* last) {
  return guarded_entry(ctx, [&] { return range2(ctx, first, last); });
}

Anyval* mkRange(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&] {
    if (count == 3) return range3(ctx, args[0], args[2], args[1]);
    if (count < 2) return error_value(ctx, keys::WRONG_NUMBER_OF_ARGUMENTS);
    return range2(ctx, args[0], args[1]);
  });
}
