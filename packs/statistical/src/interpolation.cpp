// linterp, lspline, pspline and cspline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "statistical/interpolation.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

// The value at t of the broken line through (vx, vy), extended along its end segments.
scalar_val linear_at(const aMatrix* vx, const aMatrix* vy, double t) {
  const int n = vx->rows();
  if (n == 1) return {real_at(vy, 0), imag_at(vy, 0)};  // a table of one point is constant
  int j = 0;
  while (j < n && t >= real_at(vx, j)) ++j;
  const int a = j == 0 ? 0 : j == n ? n - 2 : j - 1;
  const int b = a + 1;
  const double xa = real_at(vx, a), xb = real_at(vx, b);
  auto along = [&](double ya, double yb) { return ya + (yb - ya) / (xb - xa) * (t - xa); };
  return {along(real_at(vy, a), real_at(vy, b)), along(imag_at(vy, a), imag_at(vy, b))};
}

// vy_key: the error of a vy that is not a matrix (cspline reports "must be vector").
Anyval* spline_entry(XfnCallContext* ctx, Anyval* vx, Anyval* vy, int code,
                     const char* vy_key = keys::MUST_BE_ARRAY) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vx) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 1, 0));
    if (kind_of(vy) != Mat) return value_of(mkError(ctx, vy_key, 2, 0));
    aMatrix* x = as<aMatrix>(vx);
    aMatrix* y = as<aMatrix>(vy);
    if (!is_real_matrix(x)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (!is_real_matrix(y)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
    if (holds_nested(x)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
    if (holds_nested(y)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 2, 0));
    const int n = x->rows();
    if (x->cols() == 1) {
      // The first columns are read where they lie.
      std::vector<double> xs, ys;
      return cubic_spline_coefficients_1d(ctx, first_column(x, xs), n, first_column(y, ys),
                                          y->rows(), code);
    }
    std::vector<double> xs(static_cast<size_t>(n) * std::min(x->cols(), 2)),
        ys(static_cast<size_t>(y->rows()) * y->cols());
    for (int c = 0; c < x->cols() && c < 2; ++c)
      for (int i = 0; i < n; ++i) xs[static_cast<size_t>(c) * n + i] = real_at(x, i, c);
    for (int c = 0; c < y->cols(); ++c)
      for (int i = 0; i < y->rows(); ++i) ys[static_cast<size_t>(c) * y->rows() + i] = real_at(y, i, c);
    if (x->cols() == 2) {
      for (int c = 0; c < 2; ++c)
        for (int i = 1; i < n; ++i)
          if (!(xs[static_cast<size_t>(c) * n + i - 1] < xs[static_cast<size_t>(c) * n + i]))
            return value_of(mkError(ctx, keys::MUST_BE_ASCENDING, 1, 0));
      return cubic_spline_coefficients_2d(ctx, xs.data(), n, ys.data(), y->rows(), y->cols(), code,
                                          n, y->rows());
    }
    return value_of(mkError(ctx, keys::INPUT_MUST_BE_1_OR_2_DIMENSIONAL, 0, 0));
  });
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* lspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy) { return spline_entry(ctx, vx, vy, 0); }
Anyval* pspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy) { return spline_entry(ctx, vx, vy, 1); }
Anyval* cspline(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return spline_entry(ctx, vx, vy, 2, keys::MUST_BE_VECTOR);
}

Anyval* linterp(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* x) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vx) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 1, 0));
    if (kind_of(vy) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 2, 0));
    aMatrix* tx = as<aMatrix>(vx);
    aMatrix* ty = as<aMatrix>(vy);
    if (!is_real_matrix(tx)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (tx->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 1, 0));
    if (ty->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 2, 0));
    if (holds_nested(tx)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
    if (holds_nested(ty)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 2, 0));
    if (tx->rows() != ty->rows()) return value_of(mkError(ctx, keys::ARRAY_SIZE_MISMATCH, 2, 0));
    if (kind_of(x) == Num) {
      if (as<aComplex>(x)->data.ip != 0) return value_of(mkError(ctx, keys::MUST_BE_REAL, 3, 0));
    } else if (kind_of(x) == Mat) {
      aMatrix* px = as<aMatrix>(x);
      if (px->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 3, 0));
      if (!is_real_matrix(px)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 3, 0));
      if (holds_nested(px)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 3, 0));
    } else {
      return value_of(mkError(ctx, keys::INVALID_ARGUMENTS, 3, 0));
    }
    for (int i = 0; i + 1 < tx->rows(); ++i)
      if (!(real_at(tx, i) < real_at(tx, i + 1))) return value_of(mkError(ctx, keys::MUST_BE_INCREASING, 1, 0));
    if (kind_of(x) == Num) {
      const scalar_val v = linear_at(tx, ty, as<aComplex>(x)->data.rp);
      return value_of(new_number(ctx, v.rp, v.ip));
    }
    aMatrix* px = as<aMatrix>(x);
    aMatrix* result = new_complex_matrix(ctx, px->rows());
    for (int i = 0; i < px->rows(); ++i) {
      const scalar_val v = linear_at(tx, ty, real_at(px, i));
      result->data.rvp[i] = v.rp;
      result->data.ivp[i] = v.ip;
    }
    return value_of(result);
  });
}
