// Var and Stdev (sample variance and deviation, divisor n - 1, of all elements of any numbers
// and arrays), cvar (covariance, divisor n, of two arrays of one shape) and corr. Complex data
// are allowed; sums are kept in extended precision; the engine is polled before each element.
#include <cmath>
#include <cstdint>

#include "statistical/descriptive.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded_queries.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

constexpr double SAME = 4.440892098500626e-16;  // 2^-51
constexpr double SIGNIFICANT = 8.881784197001252e-16;  // 2^-50

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

// Calls visit(re, im) for every element of the arguments in order (matrices column by
// column), polling first; an error value for a nested matrix or an interruption.
template <class Visit>
Anyval* visit_all(XfnCallContext* ctx, int n, Anyval** args, Visit visit) {
  for (int a = 0; a < n; ++a) {
    if (kind_of(args[a]) == Num) {
      visit(as<aComplex>(args[a])->data.rp, as<aComplex>(args[a])->data.ip);
      continue;
    }
    const aMatrix* m = as<aMatrix>(args[a]);
    if (holds_nested(m)) return error(ctx, keys::MAY_NOT_BE_NESTED, a + 1);
    for (int c = 0; c < m->cols(); ++c)
      for (int r = 0; r < m->rows(); ++r) {
        if (stop_requested(ctx)) return error(ctx, keys::INTERRUPTED);
        visit(real_at(m, r, c), imag_at(m, r, c));
      }
  }
  return nullptr;
}

// |first - v|, relative to v when v is at least 1.
double difference(double first, double v) {
  const double d = std::fabs(first - v);
  return v >= 1 ? d / v : d;
}

Anyval* variance(XfnCallContext* ctx, int n, Anyval** args, double* out) {
  int64_t count = 0;
  real sr = 0, si = 0;
  double fr = 0, fi = 0;
  bool same = true, nan = false;
  Anyval* e = visit_all(ctx, n, args, [&](double re, double im) {
    nan = nan || std::isnan(re) || std::isnan(im);
    if (count == 0) {
      fr = re;
      fi = im;
    } else if (same) {
      same = difference(fr, re) < SAME && difference(fi, im) < SAME;
    }
    ++count;
    sr += re;
    si += im;
  });
  if (e != nullptr) return e;
  // A NaN element is an invalid operand, as in var and the elementary functions.
  if (nan) return error(ctx, keys::FLOATING_POINT_ERROR);
  *out = 0;
  if (count <= 1 || same) return nullptr;
  const real mr = sr / count, mi = si / count;
  real S = 0;
  e = visit_all(ctx, n, args, [&](double re, double im) {
    S += (re - mr) * (re - mr) + (im - mi) * (im - mi);
  });
  if (e != nullptr) return e;
  const real v = S / (count - 1);
  if (S != 0 && std::fabs(v) * (count - 1) / S > SIGNIFICANT) *out = static_cast<double>(v);
  return nullptr;
}

Anyval* variance_entry(XfnCallContext* ctx, int n, Anyval** args, bool deviation) {
  for (int a = 0; a < n; ++a)
    if (kind_of(args[a]) != Num && kind_of(args[a]) != Mat)
      return error(ctx, keys::XFN_MUST_BE_SCALAR_OR_ARRAY, a + 1);
  return entry(ctx, [&]() -> Anyval* {
    double v = 0;
    if (Anyval* e = variance(ctx, n, args, &v)) return e;
    return value_of(new_number(ctx, deviation ? std::sqrt(v) : v));
  });
}

// The sums of the covariance of x and y (checked: same shape, not nested).
struct CrossSums {
  real pr = 0, pi = 0, xr = 0, xi = 0, yr = 0, yi = 0, sx = 0, sy = 0;
  int64_t n = 0;
};

Anyval* cross_sums(XfnCallContext* ctx, const aMatrix* x, const aMatrix* y, CrossSums& s) {
  if (x->rows() != y->rows() || x->cols() != y->cols()) return error(ctx, keys::ARRAY_SIZE_MISMATCH);
  s.n = static_cast<int64_t>(x->rows()) * x->cols();
  real mxr = 0, mxi = 0, myr = 0, myi = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 0; c < x->cols(); ++c)
      for (int r = 0; r < x->rows(); ++r) {
        if (stop_requested(ctx)) return error(ctx, keys::INTERRUPTED);
        if (pass == 0) {
          mxr += real_at(x, r, c);
          mxi += imag_at(x, r, c);
          myr += real_at(y, r, c);
          myi += imag_at(y, r, c);
          continue;
        }
        const real dxr = real_at(x, r, c) - mxr, dxi = imag_at(x, r, c) - mxi;
        const real dyr = real_at(y, r, c) - myr, dyi = imag_at(y, r, c) - myi;
        s.pr += dxr * dyr + dxi * dyi;
        s.pi += dxi * dyr - dxr * dyi;
        s.xr += dxr;
        s.xi += dxi;
        s.yr += dyr;
        s.yi += dyi;
        s.sx += dxr * dxr + dxi * dxi;
        s.sy += dyr * dyr + dyi * dyi;
      }
    if (pass == 0) {
      mxr /= s.n;
      mxi /= s.n;
      myr /= s.n;
      myi /= s.n;
    }
  }
  return nullptr;
}

template <class Body>
Anyval* pair_entry(XfnCallContext* ctx, Anyval* x, Anyval* y, Body body) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(x) != Mat) return error(ctx, keys::MUST_BE_ARRAY, 1);
    if (kind_of(y) != Mat) return error(ctx, keys::MUST_BE_ARRAY, 2);
    return body(as<aMatrix>(x), as<aMatrix>(y));
  });
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* Var(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return variance_entry(ctx, count, args, false);
}

Anyval* Stdev(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return variance_entry(ctx, count, args, true);
}

Anyval* cvar(XfnCallContext* ctx, Anyval* x, Anyval* y) {
  return pair_entry(ctx, x, y, [&](aMatrix* mx, aMatrix* my) -> Anyval* {
    if (holds_nested(mx)) return error(ctx, keys::MAY_NOT_BE_NESTED, 1);
    if (holds_nested(my)) return error(ctx, keys::MAY_NOT_BE_NESTED, 2);
    CrossSums s;
    if (Anyval* e = cross_sums(ctx, mx, my, s)) return e;
    const real n = static_cast<real>(s.n);
    const real re = (s.pr - (s.yi * s.xi + s.yr * s.xr) / n) / n;
    const real im = (s.pi - (s.yr * s.xi - s.yi * s.xr) / n) / n;
    return value_of(new_number(ctx, static_cast<double>(re), static_cast<double>(im)));
  });
}

Anyval* corr(XfnCallContext* ctx, Anyval* x, Anyval* y) {
  return pair_entry(ctx, x, y, [&](aMatrix* mx, aMatrix* my) -> Anyval* {
    for (auto [m, pos] : {std::pair{mx, 1}, std::pair{my, 2}})
      if (holds_nested(m))
        return error(ctx, contains_string(m) ? keys::CANNOT_CONTAIN_STRING : keys::MAY_NOT_BE_NESTED, pos);
    CrossSums s;
    if (Anyval* e = cross_sums(ctx, mx, my, s)) return e;
    const real n = static_cast<real>(s.n);
    const real d = std::sqrt((s.sy - (s.yi * s.yi + s.yr * s.yr) / n) * (s.sx - (s.xi * s.xi + s.xr * s.xr) / n));
    if (d == 0) return error(ctx, keys::OVERFLOW, 1);
    return value_of(new_number(ctx, static_cast<double>(s.pr / d), static_cast<double>(s.pi / d)));
  });
}
