#include "valuehelpers/range_values.h"

#include <cmath>
#include <cstdlib>

#include "valuehelpers/text_parsing.h"
#include "valuehelpers/value_kinds.h"

const char* real_number_text(const sAnyval* v) {
  if (is_kind(v, Str)) return reinterpret_cast<const sString*>(v)->data.val;
  if (is_kind(v, SymExpr)) return reinterpret_cast<const sSymbolicExpression*>(v)->data.val;
  if (!is_kind(v, BigComplex)) return nullptr;
  const sAnyval* texts = reinterpret_cast<const sPair*>(v)->_first;
  if (!is_kind(texts, APair)) return nullptr;
  const auto* pair = reinterpret_cast<const sPair*>(texts);
  if (pair->_second != nullptr || !is_kind(pair->_first, Str)) return nullptr;
  return reinterpret_cast<const sString*>(pair->_first)->data.val;
}

double range_bound_value(const sAnyval* v) {
  if (is_kind(v, Num)) {
    const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
    return std::fabs(z.ip) < 1e-10 ? z.rp : 0.0;
  }
  // The text read as "%lf" reads it, leading blanks skipped; 0 when it does not read.
  double x = 0.0;
  return parse_real_prefix(real_number_text(v), x) > 0 ? x : 0.0;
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
