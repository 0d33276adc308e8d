// The iterated sums and products: the stepping loop, its range and index forms and their
// entries.
#include <cmath>
#include <limits>
#include <utility>

#include "valueops/engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "valueops/arithmetic.h"
#include "valueops/constructors.h"
#include "xfn/summation.h"

using xfn_support::is_callable;
using xfn_support::is_kind;
using xfn_support::kind_of;

namespace {

constexpr double MACHINE_EPSILON = std::numeric_limits<double>::epsilon();
// Bounds of the index of an iterated sum.
constexpr double INDEX_LIMIT = 16000000;

enum class Fold { Sum, Product };

bool is_function(const sAnyval* f) { return is_kind(f, Fun) || is_kind(f, Lam); }

Anyval* step_loop(XfnCallContext* ctx, Fold fold, double a, double b, double c, Anyval* f) {
  const bool sum = fold == Fold::Sum;
  const double step = b - a;
  if (step == 0) throw sum ? keys::INCREMENT_CAN_NOT_BE_ZERO : keys::INCREMENT_MAY_NOT_BE_ZERO;
  // Infinite or NaN bounds would never end (or never start) the loop.
  if (!std::isfinite(a) || !std::isfinite(c) || !std::isfinite(step)) throw keys::ILLEGAL_RANGE;
  if (!sum && (step > 0 ? !(c >= a) : !(c < a))) throw keys::ILLEGAL_RANGE;
  // Widened so that an end reached through rounded steps is still included.
  const double end = c + (c - a) * MACHINE_EPSILON;

  Anyval* acc = value_of(mkComplex(ctx, sum ? 0.0 : 1.0, 0.0));
  for (double x = a; step > 0 ? x <= end : x >= end;) {
    if (xfn_support::interrupted(ctx)) return value_of(sError_Interrupted);
    Anyval* term = xfn_support::call_function(ctx, f, x);
    if (term == nullptr)
      return error_value(ctx, sum ? keys::SUM_OP_FUNCTION_CALL_FAILED : keys::PROD_OP_FUNCTION_CALL_FAILED);
    switch (kind_of(term)) {
      case Num:
      case Mat: {
        Anyval* next = sum ? add(ctx, acc, term) : mult(ctx, acc, term);
        if (sum && next != term) xfn_support::offer_for_deletion(ctx, term);
        if (next != acc) xfn_support::offer_for_deletion(ctx, acc);
        acc = next;
        if (is_kind(acc, Err)) return acc;
        break;
      }
      case Str:
        return error_value(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, 2);
      case Fun:
      case Lam:
      case Rng:
        return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
      default:
        return term;  // an error value above all
    }
    const double next_x = x + step;
    if (next_x == x) throw keys::ILLEGAL_RANGE;  // the step no longer moves x: it would never end
    x = next_x;
  }
  return acc;
}

// The real value of a range element ("must be real" otherwise).
double real_bound(const sAnyval* v) {
  if (!is_kind(v, Num) || reinterpret_cast<const sComplex*>(v)->data.ip != 0)
    throw keys::MUST_BE_REAL;
  return reinterpret_cast<const sComplex*>(v)->data.rp;
}

// A whole value (within 1e-10, or beyond the int range) snapped to its whole number.
double snapped(double v) { return nonint(v) != 1 ? std::floor(v + 0.1) : v; }

// An index bound of an iterated sum.
double sum_index(const aComplex* v) {
  if (v->data.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  const double x = v->data.rp;
  const double d = std::floor(x + 0.1);
  if (!(std::fabs(x - d) <= 1e-10)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (d > INDEX_LIMIT) throw keys::INTEGER_TOO_LARGE_ARG[1];
  if (d < -INDEX_LIMIT) throw keys::INTEGER_TOO_SMALL_ARG[1];
  return d;
}

// The kind tests of an index bound.
Anyval* bound_error(XfnCallContext* ctx, const sAnyval* v, int argno) {
  if (is_callable(v)) return error_value(ctx, keys::ILLEGAL_CONTEXT, argno);
  if (!is_kind(v, Num)) return error_value(ctx, keys::NON_SCALAR_VALUE, argno);
  return nullptr;
}

// The entries of the index forms: bounds, then the body.
template <class Typed>
Anyval* index_entry(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f, Typed typed) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = bound_error(ctx, a, 1)) return e;
    if (Anyval* e = bound_error(ctx, b, 2)) return e;
    if (!is_kind(f, Lam)) return error_value(ctx, keys::MUST_BE_FUNCTION, 3);
    return typed(as<aComplex>(a), as<aComplex>(b));
  });
}

// The entries of the range forms.
template <class Typed>
Anyval* range_entry(XfnCallContext* ctx, Anyval* r, Anyval* f, Typed typed) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(r, Fun) || is_kind(r, Lam)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
    if (!is_kind(r, Rng)) return error_value(ctx, keys::MUST_BE_RANGE, 1);
    // The body goes to the engine's evaluator, which applies only functions and lambdas.
    if (!is_function(f)) return error_value(ctx, keys::MUST_BE_FUNCTION, 2);
    return typed(as<aRange>(r));
  });
}

}  // namespace

// ---- Stepping and range forms ----------------------------------------------------------

Anyval* sum_op(XfnCallContext* ctx, double start, double second, double end, Anyval* f) {
  return step_loop(ctx, Fold::Sum, start, second, end, f);
}

Anyval* prod_op(XfnCallContext* ctx, double start, double second, double end, Anyval* f) {
  return step_loop(ctx, Fold::Product, start, second, end, f);
}

Anyval* sum_op(XfnCallContext* ctx, aRange* r, Anyval* f) {
  const double a = real_bound(r->_initial);
  const double b = real_bound(r->_next);
  const double c = real_bound(r->_final);
  return sum_op(ctx, a, b, c, f);
}

Anyval* prod_op(XfnCallContext* ctx, aRange* r, Anyval* f) {
  const double a = snapped(real_bound(r->_initial));
  const double b = snapped(real_bound(r->_next));
  const double c = snapped(real_bound(r->_final));
  return prod_op(ctx, a, b, c, f);
}

// ---- Entries ---------------------------------------------------------------------------

Anyval* sum_op(XfnCallContext* ctx, Anyval* r, Anyval* f) {
  return range_entry(ctx, r, f, [&](aRange* range) { return sum_op(ctx, range, f); });
}

Anyval* prod_op(XfnCallContext* ctx, Anyval* r, Anyval* f) {
  return range_entry(ctx, r, f, [&](aRange* range) { return prod_op(ctx, range, f); });
}

Anyval* range_sum(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f) {
  return index_entry(ctx, a, b, f, [&](aComplex* x, aComplex* y) {
    double lo = sum_index(x);
    double hi = sum_index(y);
    if (hi < lo) std::swap(lo, hi);
    return sum_op(ctx, lo, lo + 1, hi, f);
  });
}

Anyval* range_product(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f) {
  return index_entry(ctx, a, b, f, [&](aComplex* x, aComplex* y) {
    if (!isInteger(ctx, x) || !isInteger(ctx, y)) throw keys::MUST_BE_INTEGER_ARG[1];
    const double lo = std::floor(x->data.rp + 0.1);
    const double hi = std::floor(y->data.rp + 0.1);
    return prod_op(ctx, lo, hi < lo ? lo - 1 : lo + 1, hi, f);
  });
}
