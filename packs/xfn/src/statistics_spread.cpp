// The standard error of a linear regression and the trimmed mean.
#include <algorithm>
#include <cmath>
#include <vector>

#include "valueops/nan_last_order.h"
#include "valueops/numeric_entry.h"
#include "statistics_pool.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "xfn/rounding.h"
#include "xfn/statistics.h"

using xfn_detail::number_before;

namespace {

using real = long double;
using xfn_stats::fail_on;

bool is_real_vector(const Anyval* v) {
  return is_real_matrix(v) && as<sMatrix>(v)->data.dims[1] == 1;
}

// Sum of (x - mean) and of its square.
struct Deviations {
  real sum = 0;
  real squares = 0;
};

real mean_of(const double* x, int64_t n) {
  real sum = 0;
  for (int64_t i = 0; i < n; ++i) sum += x[i];
  return sum / n;
}

}  // namespace

aComplex* steyx(XfnCallContext* ctx, aMatrix* x, aMatrix* y) {
  if (x->rows() != y->rows() || x->cols() != y->cols()) fail_on(ctx, keys::ARRAY_SIZE_MISMATCH, 2);
  if (xfn_stats::holds_nested(x)) fail_on(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (xfn_stats::holds_nested(y)) fail_on(ctx, keys::MAY_NOT_BE_NESTED, 2);
  const int64_t n = x->rows();
  if (n <= 2) fail_on(ctx, keys::NOT_ENOUGH_SAMPLE_POINTS, 1);
  const double* xs = x->data.rvp;
  const double* ys = y->data.rvp;
  std::vector<double> zeros;
  if (xs == nullptr || ys == nullptr) {
    zeros.assign(static_cast<size_t>(n), 0.0);
    if (xs == nullptr) xs = zeros.data();
    if (ys == nullptr) ys = zeros.data();
  }
  const real mx = mean_of(xs, n);
  const real my = mean_of(ys, n);
  Deviations dx, dy;
  real sxy = 0;
  for (int64_t i = 0; i < n; ++i) {
    const real a = xs[i] - mx;
    const real b = ys[i] - my;
    dx.sum += a;
    dx.squares += a * a;
    dy.sum += b;
    dy.squares += b * b;
    sxy += a * b;
  }
  const real sxx = dx.squares - dx.sum * dx.sum / n;
  const real syy = dy.squares - dy.sum * dy.sum / n;
  if (sxx == 0) throw keys::SINGULARITY;
  if (syy == 0) return mkComplex(ctx, 0, 0);
  // Syy Sxx >= Sxy^2 holds exactly; a perfect fit may still round a hair below 0.
  const real residual = std::max(real{0}, (syy - sxy * sxy / sxx) / (n - 2));
  return mkComplex(ctx, static_cast<double>(std::sqrt(residual)), 0);
}

Anyval* steyx(XfnCallContext* ctx, Anyval* x, Anyval* y) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_real_vector(x)) return error_value(ctx, keys::MUST_BE_REAL_VECTOR, 1);
    if (!is_real_vector(y)) return error_value(ctx, keys::MUST_BE_REAL_VECTOR, 2);
    return value_of(steyx(ctx, as<aMatrix>(x), as<aMatrix>(y)));
  });
}

aComplex* trimmean(XfnCallContext* ctx, aMatrix* m, aComplex* f) {
  const scalar_val fraction = f->data;
  if (fraction.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (fraction.rp < 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (!(fraction.rp <= 1)) throw keys::DOMAIN_ERROR_ARG[2];
  const int64_t n = xfn_stats::element_count(m);
  if (n <= 0) throw keys::EMPTY_MATRIX_ARG[1];
  std::vector<double> values;
  values.reserve(static_cast<size_t>(n));
  xfn_stats::for_each_element(m, [&](double re, double im) {
    if (is_embedded(re)) throw keys::MAY_NOT_BE_NESTED_ARG[1];
    if (im != 0) throw keys::MUST_BE_REAL_ARG[1];
    values.push_back(plain_number(re));
  });
  // k: n f truncated to a multiple of 2 (a value within rounding noise below the next
  // multiple counts as that multiple); c values go at each end.
  scalar_val k{};
  floor2_kernel(k, {static_cast<double>(n) * fraction.rp, 0}, {2, 0});
  int64_t c = static_cast<int64_t>(k.rp) / 2;
  if (2 * c >= n) c -= 1;
  const auto low = values.begin() + c;
  const auto high = values.end() - c;
  if (c > 0) {
    std::nth_element(values.begin(), low, values.end(), number_before);
    std::nth_element(low, high, values.end(), number_before);
  }
  real sum = 0;
  for (auto it = low; it != high; ++it) sum += *it;
  return mkComplex(ctx, static_cast<double>(sum / static_cast<real>(n - 2 * c)), 0);
}

Anyval* trimmean(XfnCallContext* ctx, Anyval* m, Anyval* f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (m == nullptr || is_pseudo_pointer(m) || m->type != Mat)
      return error_value(ctx, keys::MUST_BE_ARRAY, 1);
    if (f == nullptr || is_pseudo_pointer(f) || f->type != Num)
      return error_value(ctx, keys::MUST_BE_REAL, 2);
    return value_of(trimmean(ctx, as<aMatrix>(m), as<aComplex>(f)));
  });
}
