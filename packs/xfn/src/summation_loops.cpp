// The iterated sums and products: the stepping loop, its range and index forms and their
// entries.
#include <cmath>
#include <limits>
#include <utility>

#include "engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "xfn/arithmetic.h"
#include "xfn/constructors.h"
#include "xfn/summation.h"

using xfn_support::fail;
using xfn_support::is_callable;
using xfn_support::is_kind;
using xfn_support::kind_of;

namespace {

constexpr double MACHINE_EPSILON = std::numeric_limits<double>::epsilon();
// Bounds of the index of an iterated sum.
constexpr double INDEX_LIMIT = 16000000;

enum class Fold { Sum, Product };

template <class T>
Anyval* any(T* v) {
  return reinterpret_cast<Anyval*>(v);
}

bool is_function(const sAnyval* f) { return is_kind(f, Fun) || is_kind(f, Lam); }

Anyval* step_loop(XfnCallContext* ctx, Fold fold, double a, double b, double c, Anyval* f) {
  const bool sum = fold == Fold::Sum;
  const double step = b - a;
  if (step == 0) throw sum ? "increment can not be zero" : "increment may not be zero";
  // Infinite or NaN bounds would never end (or never start) the loop.
  if (!std::isfinite(a) || !std::isfinite(c) || !std::isfinite(step)) throw "illegal range";
  if (!sum && (step > 0 ? !(c >= a) : !(c < a))) throw "illegal range";
  // Widened so that an end reached through rounded steps is still included.
  const double end = c + (c - a) * MACHINE_EPSILON;

  Anyval* acc = any(mkComplex(ctx, sum ? 0.0 : 1.0, 0.0));
  for (double x = a; step > 0 ? x <= end : x >= end;) {
    if (xfn_support::interrupted(ctx)) return any(sError_Interrupted);
    Anyval* term = xfn_support::call_function(ctx, f, x);
    if (term == nullptr)
      return fail(ctx, sum ? "sum_op: function call failed" : "prod_op: function call failed");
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
        return fail(ctx, "XfnMustBeScalarOrArray", 2);
      case Fun:
      case Lam:
      case Rng:
        return fail(ctx, "illegal context", 2);
      default:
        return term;  // an error value above all
    }
    const double next_x = x + step;
    if (next_x == x) throw "illegal range";  // the step no longer moves x: it would never end
    x = next_x;
  }
  return acc;
}

// The real value of a range element ("must be real" otherwise).
double real_bound(const sAnyval* v) {
  if (!is_kind(v, Num) || reinterpret_cast<const sComplex*>(v)->data.ip != 0)
    throw "must be real";
  return reinterpret_cast<const sComplex*>(v)->data.rp;
}

// A whole value (within 1e-10, or beyond the int range) snapped to its whole number.
double snapped(double v) { return nonint(v) != 1 ? std::floor(v + 0.1) : v; }

// An index bound of an iterated sum.
double sum_index(const aComplex* v) {
  if (v->data.ip != 0) throw "1.must be real";
  const double x = v->data.rp;
  const double d = std::floor(x + 0.1);
  if (!(std::fabs(x - d) <= 1e-10)) throw "1.must be integer";
  if (d > INDEX_LIMIT) throw "1.integer too large";
  if (d < -INDEX_LIMIT) throw "1.integer too small";
  return d;
}

// The kind tests of an index bound.
Anyval* bound_error(XfnCallContext* ctx, const sAnyval* v, int argno) {
  if (is_callable(v)) return fail(ctx, "illegal context", argno);
  if (!is_kind(v, Num)) return fail(ctx, "non-scalar value", argno);
  return nullptr;
}

// The entries of the index forms: bounds, then the body.
template <class Typed>
Anyval* index_entry(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f, Typed typed) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = bound_error(ctx, a, 1)) return e;
    if (Anyval* e = bound_error(ctx, b, 2)) return e;
    if (!is_kind(f, Lam)) return fail(ctx, "must be function", 3);
    return typed(as<aComplex>(a), as<aComplex>(b));
  });
}

// The entries of the range forms.
template <class Typed>
Anyval* range_entry(XfnCallContext* ctx, Anyval* r, Anyval* f, Typed typed) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(r, Fun) || is_kind(r, Lam)) return fail(ctx, "illegal context", 1);
    if (!is_kind(r, Rng)) return fail(ctx, "must be range", 1);
    // The body goes to the engine's evaluator, which applies only functions and lambdas.
    if (!is_function(f)) return fail(ctx, "must be function", 2);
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
    if (!isInteger(ctx, x) || !isInteger(ctx, y)) throw "1.must be integer";
    const double lo = std::floor(x->data.rp + 0.1);
    const double hi = std::floor(y->data.rp + 0.1);
    return prod_op(ctx, lo, hi < lo ? lo - 1 : lo + 1, hi, f);
  });
}
