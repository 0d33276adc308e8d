// The least-squares straight line of complex data (slope and intercept), its summation
// kernels, and the built-in slope.
#include <cmath>

#include "statistical/fitting.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

// One column's plane (null when absent).
const double* plane_of(const aMatrix* m, bool imaginary) {
  return imaginary ? m->data.ivp : m->data.rvp;
}

// One plane of a column with its mean, for sums of deviations; an absent plane reads as zeros.
struct Centred {
  const double* values;
  real mean = 0;
  bool too_large = false;  // the plain sum exceeds 1e150 in magnitude

  Centred(const double* v, int n) : values(v) {
    if (v == nullptr) return;
    real sum = 0;
    for (int i = 0; i < n; ++i) sum += v[i];
    too_large = std::fabs(sum) > 1e150L;
    mean = sum / n;
    // A second pass takes the rounding of the first out of the mean.
    real residue = 0;
    for (int i = 0; i < n; ++i) residue += v[i] - mean;
    mean += residue / n;
  }
  double raw(int i) const { return values != nullptr ? values[i] : 0; }
  real at(int i) const { return values != nullptr ? values[i] - mean : 0; }
};

}  // namespace

int sum_with_limit(const double* values, double* sum, int n) {
  real s = 0;
  if (values != nullptr)
    for (int i = 0; i < n; ++i) s += values[i];
  *sum = static_cast<double>(s);
  return std::fabs(s) > 1e150L ? 1 : 0;
}

double sum_of_squares(const double* values, int n) {
  real s = 0;
  if (values != nullptr)
    for (int i = 0; i < n; ++i) s += static_cast<real>(values[i]) * values[i];
  return static_cast<double>(s);
}

double dot_product(const double* a, const double* b, int n) {
  real s = 0;
  if (a != nullptr && b != nullptr)
    for (int i = 0; i < n; ++i) s += static_cast<real>(a[i]) * b[i];
  return static_cast<double>(s);
}

Anyval* line_fit_complex(XfnCallContext* ctx, aMatrix* vx, aMatrix* vy, int selector) {
  const int n = vx->rows();
  if (vy->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  if (n == 1) return value_of(mkError(ctx, keys::MORE_DATA_NEEDED, 1, 0));
  const Centred p(plane_of(vx, false), n), q(plane_of(vx, true), n);
  const Centred r(plane_of(vy, false), n), s(plane_of(vy, true), n);
  if (p.too_large || q.too_large || r.too_large || s.too_large)
    return value_of(mkError(ctx, keys::NOT_CONVERGING, 0, 0));
  // Sums of products of deviations from the means: the raw sums minus their mean terms would
  // cancel away every digit of the spread when the abscissas sit far from zero.
  real A = 0, B = 0, C = 0, G = 0, H = 0;
  for (int i = 0; i < n; ++i) {
    const real dp = p.at(i), dq = q.at(i), dr = r.at(i), ds = s.at(i);
    A += dp * dr;
    B += dq * ds;
    C += dp * ds;
    G += dq * dr;
    H += dp * dp + dq * dq;
  }
  // All abscissas equal: the spread is zero (rounding can leave a trace of it in the sums).
  bool all_equal = true;
  for (int i = 1; i < n && all_equal; ++i)
    all_equal = p.raw(i) == p.raw(0) && q.raw(i) == q.raw(0);
  if (H == 0 || all_equal) return value_of(mkError(ctx, keys::OVERFLOW, 0, 0));
  const real re = (A + B) / H, im = (C - G) / H;
  if (selector == SLOPE_SELECTOR)
    return value_of(new_number(ctx, static_cast<double>(re), static_cast<double>(im)));
  const real ire = r.mean - re * p.mean + im * q.mean;
  const real iim = s.mean - re * q.mean - im * p.mean;
  return value_of(new_number(ctx, static_cast<double>(ire), static_cast<double>(iim)));
}

Anyval* real_plain_pair_error(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  if (!is_real_matrix(as<sMatrix>(vx))) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
  if (!is_real_matrix(as<sMatrix>(vy))) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
  if (holds_nested(as<aMatrix>(vx))) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (holds_nested(as<aMatrix>(vy))) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 2, 0));
  return nullptr;
}

Anyval* number_pair(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  const scalar_val& za = as<aComplex>(a)->data;
  const scalar_val& zb = as<aComplex>(b)->data;
  const bool complex = za.ip != 0 || zb.ip != 0;
  aMatrix* result = complex ? new_complex_matrix(ctx, 2) : new_real_matrix(ctx, 2);
  result->data.rvp[0] = za.rp;
  result->data.rvp[1] = zb.rp;
  if (complex) {
    result->data.ivp[0] = za.ip;
    result->data.ivp[1] = zb.ip;
  }
  return value_of(result);
}

Anyval* intercept_of_vectors(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  aMatrix* mx = as<aMatrix>(vx);
  aMatrix* my = as<aMatrix>(vy);
  if (Anyval* e = real_plain_pair_error(ctx, vx, vy)) return e;
  if (mx->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 1, 0));
  if (my->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 2, 0));
  return line_fit_complex(ctx, mx, my, INTERCEPT_SELECTOR);
}

}  // namespace statistical

using namespace statistical;

Anyval* slope(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}})
      if (!(kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1))
        return value_of(mkError(ctx, keys::MUST_BE_VECTOR, pos, 0));
    if (Anyval* e = real_plain_pair_error(ctx, vx, vy)) return e;
    return line_fit_complex(ctx, as<aMatrix>(vx), as<aMatrix>(vy), SLOPE_SELECTOR);
  });
}
