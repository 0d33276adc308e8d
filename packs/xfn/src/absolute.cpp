// The absolute value: magnitude, vector length or determinant; and its unit functions.
#include "xfn/absolute.h"

#include <cmath>

#include "valueops/arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/matrix_helpers.h"
#include "valuehelpers/complex_magnitude.h"
#include "valuehelpers/nan_operands.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "xfn/determinant.h"
#include "valueops/units.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

aComplex* abs(XfnCallContext* ctx, aComplex* z) {
  refuse_nan(z->data);
  return mkComplex(ctx, complex_magnitude(z->data), 0.0);
}

aComplex* abs(XfnCallContext* ctx, aVector* v) {
  const double* re = v->data.rvp;
  const double* im = v->data.ivp;
  if (plane_holds_nan(re, v->rows(), 1, v->rows()) || plane_holds_nan(im, v->rows(), 1, v->rows()))
    throw_invalid_operation();
  long double sum = 0;
  for (int i = 0; i < v->rows(); ++i) {
    const long double x = re != nullptr ? re[i] : 0.0;
    const long double y = im != nullptr ? im[i] : 0.0;
    sum += x * x + y * y;
  }
  return mkComplex(ctx, static_cast<double>(std::sqrt(sum)), 0.0);
}

Anyval* abs(XfnCallContext* ctx, aMatrix* m) {
  aMatrix* copy = nullptr;
  if (const char* key = matrix_copy(ctx, m, copy)) return value_of(mkError(ctx->gc, key, 0, 0));
  return value_of(det(ctx, copy));
}

Anyval* abs(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand k = classify(v);
    if (k == Operand::Number) return value_of(abs(ctx, as<aComplex>(v)));
    if (!xfn_detail::is_array(k)) return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_ARRAY);
    if (xfn_detail::holds_embedded(as<sMatrix>(v))) throw keys::MAY_NOT_BE_NESTED_ARG[1];
    if (k == Operand::Vector) return value_of(abs(ctx, as<aVector>(v)));
    return abs(ctx, as<aMatrix>(v));
  });
}

namespace {

bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

bool dimensionless(const sUnit* u) {
  for (double e : u->_powers.dims)
    if (e != 0) return false;
  return true;
}

}  // namespace

Anyval* AbsUnit(XfnCallContext* ctx, Anyval* value, Anyval* unit) {
  if (!is_kind(unit, Unit) || dimensionless(as<sUnit>(unit))) return unit;
  if (!is_kind(value, Mat)) return unit;
  const sMatrix* m = as<sMatrix>(value);
  if (m->data.dims[0] != m->data.dims[1]) return unit;
  // The determinant of an n x n matrix carries the n-th power of its elements' unit.
  return DimsLikePower(ctx, as<aUnit>(unit), static_cast<double>(m->data.dims[0]));
}

Anyval* uvAbsUnit(XfnCallContext* ctx, Anyval* value) {
  if (is_kind(value, UnitedValue)) {
    const sPair* with_units = as<sPair>(value);
    auto* unit = static_cast<Anyval*>(with_units->_second);
    auto* inner = static_cast<Anyval*>(with_units->_first);
    return is_kind(inner, Mat) ? AbsUnit(ctx, inner, unit) : unit;
  }
  if (is_kind(value, Unit)) return value;
  return value_of(sUnitZero);
}
