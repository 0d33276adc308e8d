#include "valuehelpers/range_values.h"

#include <cmath>
#include <cstdlib>

#include "platform/c_locale.h"
#include "valuehelpers/value_kinds.h"

namespace {

// The text read as a number, skipping leading blanks as "%lf" does; 0 when it does not read.
double text_value(const sString* s) {
  if (s == nullptr || s->data.val == nullptr) return 0.0;
  char* end = nullptr;
  const double x = ts::crt_strtod(s->data.val, &end);
  return end != s->data.val ? x : 0.0;
}

}  // namespace

double range_bound_value(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return 0.0;
  switch (v->type) {
    case Num: {
      const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
      return std::fabs(z.ip) < 1e-10 ? z.rp : 0.0;
    }
    case Str:
      return text_value(reinterpret_cast<const sString*>(v));
    case SymExpr: {
      sString text{Str, reinterpret_cast<const sSymbolicExpression*>(v)->data};
      return text_value(&text);
    }
    case BigComplex: {
      const sAnyval* texts = reinterpret_cast<const sPair*>(v)->_first;
      if (!is_kind(texts, APair)) return 0.0;
      const auto* pair = reinterpret_cast<const sPair*>(texts);
      if (pair->_second != nullptr || !is_kind(pair->_first, Str)) return 0.0;
      return text_value(reinterpret_cast<const sString*>(pair->_first));
    }
    default:
      return 0.0;
  }
}

int32_t range_element_count(const sAnyval* v) {
  if (is_kind(v, Num)) return 1;
  if (!is_kind(v, Rng)) return 0;
  const auto* r = reinterpret_cast<const sRange*>(v);
  const double a = range_bound_value(r->_initial);
  const double b = range_bound_value(r->_next);
  const double c = range_bound_value(r->_final);
  if (b == a) return 1;
  const double steps = std::trunc((c - a) * 1.00000000000001 / (b - a));
  if (!(steps >= 0.0)) return 0;  // also NaN
  if (steps >= 2147483646.0) return 2147483647;
  return static_cast<int32_t>(steps) + 1;
}
