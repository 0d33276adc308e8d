// Expressing a value in a display unit: the value and its unit divided by a divisor and its
// unit.
#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/arithmetic.h"
#include "valueops/units.h"

using namespace xfn_units;

namespace {

// A value with units as a new pair {value; unit}; a pair as it is; anything else with the
// dimensionless unit.
aPair* normalised(ItsAllocator* gc, Anyval* v) {
  switch (kind_of(v)) {
    case UnitedValue:
      return aPair::mk(gc, static_cast<Anyval*>(as<sPair>(v)->_first),
                       static_cast<Anyval*>(as<sPair>(v)->_second));
    case APair:
      return as<aPair>(v);
    default:
      return aPair::mk(gc, v, value_of(sUnitZero));
  }
}

bool incomplete(const sPair* p) {
  const BaseType first = kind_of(p->_first);
  const BaseType second = kind_of(p->_second);
  return first == AUnknown || first == Err || second == AUnknown || second == Err;
}

bool holds_embedded(const sMatrix* m) {
  if (m->data.rvp == nullptr) return false;
  for (int j = 0; j < m->data.dims[1]; ++j) {
    const double* column = m->data.rvp + static_cast<int64_t>(j) * m->_anr;
    for (int i = 0; i < m->data.dims[0]; ++i)
      if (is_embedded(column[i])) return true;
  }
  return false;
}

// (v with unit u) / (d with unit w); throws message keys.
Anyval* divide_pairs(ItsAllocator* gc, const sPair* vp, const sPair* dp) {
  Anyval* v = static_cast<Anyval*>(vp->_first);
  Anyval* u = static_cast<Anyval*>(vp->_second);
  Anyval* d = static_cast<Anyval*>(dp->_first);
  Anyval* w = static_cast<Anyval*>(dp->_second);
  if (kind_of(d) != Num || !is_unit(w)) throw keys::ILLEGAL_FACTOR;
  const scalar_val& z = as<sComplex>(d)->data;
  if (z.rp == 0.0 && z.ip == 0.0) throw keys::ILLEGAL_FACTOR;
  const bool unit_factor = z.rp == 1.0 && z.ip == 0.0;

  switch (kind_of(v)) {
    case Num:
      if (is_unit(u)) {
        aComplex* q = div(gc, as<aComplex>(v), as<aComplex>(d));
        if (q->type == Err) return value_of(q);
        return value_of(aPair::mk(gc, value_of(q), value_of(DimsLikeDiv(gc, unit_view(u), unit_view(w)))));
      }
      break;
    case Mat:
      if (is_unit(u)) {
        if (unit_factor && dimensionless(unit_view(w))) return value_of(aPair::mk(gc, v, u));
        if (holds_embedded(as<sMatrix>(v))) throw keys::MAY_NOT_BE_NESTED;
        aMatrix* q = div(gc, as<aMatrix>(v), as<aComplex>(d));
        if (q->type == Err) return value_of(q);
        return value_of(aPair::mk(gc, value_of(q), value_of(DimsLikeDiv(gc, unit_view(u), unit_view(w)))));
      }
      break;
    case Rng:
      throw keys::ILLEGAL_CONTEXT;
    case Fun:
    case Lam:
      if (!unit_factor) throw keys::ILLEGAL_CONTEXT;
      break;
    default:
      break;
  }
  return value_of(aPair::mk(gc, v, u));
}

}  // namespace

Anyval* DivideOutUnits(ItsAllocator* gc, Anyval* v, Anyval* divisor) {
  if (divisor == nullptr) return v == nullptr ? nullptr : value_of(normalised(gc, v));
  if (kind_of(divisor) == Num && as<sComplex>(divisor)->data.rp == 1.0)
    return v == nullptr ? nullptr : value_of(normalised(gc, v));
  if (v == nullptr) return value_of(normalised(gc, divisor));

  aPair* vp = normalised(gc, v);
  aPair* dp = normalised(gc, divisor);
  if (incomplete(vp)) return value_of(vp);
  if (incomplete(dp)) return value_of(dp);
  try {
    return divide_pairs(gc, vp, dp);
  } catch (const char* key) {
    return value_of(mkError(gc, key, 0, 0));
  } catch (...) {
    return value_of(mkError(gc, keys::UNKNOWN_ERROR_CAPITAL, 0, 0));
  }
}

Anyval* DivideOutUnits(ItsAllocator* gc, aPair* v, aPair* divisor) {
  return DivideOutUnits(gc, value_of(v), value_of(divisor));
}

Anyval* DivideOutUnits(ItsAllocator* gc, aUnitedValue* v, aUnitedValue* divisor) {
  Anyval* result = DivideOutUnits(gc, value_of(v), value_of(divisor));
  if (kind_of(result) != APair) return result;
  const sPair* p = as<sPair>(result);
  return value_of(
      aUnitedValue::mk(gc, static_cast<Anyval*>(p->_second), static_cast<Anyval*>(p->_first)));
}
