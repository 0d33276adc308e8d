// interp and interp_m: the value of a coefficient vector at a point. Cubic-spline and B-spline
// vectors are evaluated here; regression and loess vectors go to their own evaluators.
//
// A coefficient vector is an ordinary worksheet value that a user can edit, so every length,
// code and nested shape is checked before anything is read.
#include <cmath>
#include <cstdint>
#include <vector>

#include "statistical/interpolation.h"
#include "statistical/loess.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double KIND_CUBIC = 0, KIND_LOESS = 1, KIND_REGRESSION = 3, KIND_BSPLINE = 4;
const double SQRT_1E307 = std::sqrt(1e307);

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

bool is_vector(Anyval* v) { return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1; }

// Column c of m (an absent plane reads as zeros).
std::vector<double> column(const aMatrix* m, int c) {
  std::vector<double> v(m->rows());
  for (int i = 0; i < m->rows(); ++i) v[i] = real_at(m, i, c);
  return v;
}

// The end code of a cubic vector (element 2, rounded); -1 for anything but 0, 1 or 2.
int end_code(const aMatrix* coef) {
  const double v = real_at(coef, 2);
  if (!(v > -0.5 && v < 2.5)) return -1;
  return static_cast<int>(v + 0.5);
}

Anyval* checked_number(XfnCallContext* ctx, double v) {
  if (std::fabs(v) > 1e307) return error(ctx, keys::OVERFLOW);
  return value_of(new_number(ctx, v));
}

// The spline across the grid at (x0, x1): the spline along the first coordinate through each
// column at x0, then the spline through those values along the second coordinate at x1.
aError* grid_value(XfnCallContext* ctx, const aMatrix* coef, const aMatrix* vx,
                   const aMatrix* vy, int n, int code, double x0, double x1, double* out) {
  const std::vector<double> first = column(vx, 0), second = column(vx, 1);
  std::vector<double> w(2 * static_cast<size_t>(n), 0.0);
  std::vector<double> block(n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) block[i] = real_at(coef, 3 + static_cast<int64_t>(j) * n + i);
    const std::vector<double> values = column(vy, j);
    if (aError* e = cubic_spline_value(ctx, block.data(), first.data(), values.data(), n, x0, &w[j]))
      return e;
  }
  double* M = w.data() + n;
  if (aError* e = cubic_spline_second_derivatives(ctx, second.data(), w.data(), n, code, M)) return e;
  return cubic_spline_value(ctx, M, second.data(), w.data(), n, x1, out);
}

// The nested matrix held in element i of coef (null when it holds none).
const aMatrix* nested_matrix(const aMatrix* coef, int i) {
  if (coef->data.rvp == nullptr) return nullptr;
  sAnyval* v = embedded_value(coef->data.rvp[i]);
  if (kind_of(v) != Mat) return nullptr;
  return reinterpret_cast<const aMatrix*>(v);
}

// The B-spline polynomial that covers t, evaluated by Horner's rule.
double bspline_at(const aMatrix* C, const aMatrix* I, double t) {
  const int last = I->cols() - 1;
  int j = 0;
  if (t <= real_at(I, 0, 0)) {
    j = 0;
  } else if (t >= real_at(I, 1, last)) {
    j = last;
  } else {
    for (int c = 0; c <= last; ++c) {
      const double lo = real_at(I, 0, c), hi = real_at(I, 1, c);
      if (t == lo || (lo < t && t < hi)) {
        j = c;
        break;
      }
    }
  }
  double v = 0;
  for (int r = C->rows() - 1; r >= 0; --r) v = v * t + real_at(C, r, j);
  return v;
}

}  // namespace

int spline_interval_index(const double* X, int n, double x) {
  if (x == X[n - 1]) return n - 1;
  int lo = 0, hi = n - 2;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (x < X[mid]) {
      hi = mid - 1;
    } else if (x >= X[mid + 1]) {
      lo = mid + 1;
    } else {
      return mid;
    }
  }
  return -1;
}

aError* cubic_spline_value(XfnCallContext* ctx, const double* M, const double* X,
                           const double* Y, int n, double x, double* out) {
  int k = 0;
  if (x >= X[n - 1]) {
    k = n - 2;
  } else if (x >= X[0]) {
    k = spline_interval_index(X, n, x);
    // Abscissas that are not increasing (an edited vector) find no interval.
    if (k < 0 || k > n - 2) k = 0;
  }
  const double h = X[k + 1] - X[k];
  const double d = x - X[k];
  if (std::fabs(d) >= SQRT_1E307) return mkError(ctx, keys::FLOATING_POINT_ERROR, 0, 0);
  const double S = (Y[k + 1] - Y[k]) / h - h * (2 * M[k] + M[k + 1]) / 6;
  *out = Y[k] + d * (S + d * (M[k] / 2 + d * (M[k + 1] - M[k]) / (6 * h)));
  return nullptr;
}

Anyval* cubic_spline_interp(XfnCallContext* ctx, Anyval* c, Anyval* vx, Anyval* vy, Anyval* x) {
  const aMatrix* coef = as<aMatrix>(c);
  const aMatrix* X = as<aMatrix>(vx);
  const aMatrix* Y = as<aMatrix>(vy);
  const int code = end_code(coef);
  if (X->cols() != 1 && X->cols() != 2) return error(ctx, keys::MUST_BE_1_OR_2_DIMENSIONAL, 2);
  const int n = X->rows();
  if (Y->rows() != n) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 3);
  if (X->cols() == 2) {
    if (Y->cols() != n) return error(ctx, keys::Y_COL_UNEQUAL_X_ROW, 3);
    if (coef->rows() != static_cast<int64_t>(n) * n + 3 || n < 3 || code < 0)
      return error(ctx, keys::INVALID_FORMAT, 1);
    if (!is_vector(x)) return error(ctx, keys::MUST_BE_VECTOR, 4);
    const aMatrix* p = as<aMatrix>(x);
    if (p->rows() != 2) return error(ctx, keys::MUST_BE_1_OR_2_DIMENSIONAL, 4);
    if (!is_real_matrix(p)) return error(ctx, keys::MUST_BE_REAL_VECTOR, 4);
    double v = 0;
    if (aError* e = grid_value(ctx, coef, X, Y, n, code, real_at(p, 0), real_at(p, 1), &v))
      return value_of(e);
    return checked_number(ctx, v);
  }
  if (coef->rows() != n + 3 || n < 3 || code < 0) return error(ctx, keys::INVALID_FORMAT, 1);
  if (Y->cols() != 1) return error(ctx, keys::MUST_BE_VECTOR, 3);
  // The planes are read in place (one column each); an absent plane reads as zeros.
  std::vector<double> xs, ys, Ms;
  const double* xp = first_column(X, xs);
  const double* yp = first_column(Y, ys);
  const double* M = coef->data.rvp ? coef->data.rvp + 3 : (Ms.assign(n, 0.0), Ms.data());
  if (kind_of(x) == Num) {
    const scalar_val& z = as<aComplex>(x)->data;
    if (z.ip != 0) return error(ctx, keys::MUST_BE_REAL_SCALAR, 4);
    double v = 0;
    if (aError* e = cubic_spline_value(ctx, M, xp, yp, n, z.rp, &v)) return value_of(e);
    return checked_number(ctx, v);
  }
  if (kind_of(x) != Mat) return error(ctx, keys::INVALID_ARGUMENTS, 4);
  const aMatrix* p = as<aMatrix>(x);
  if (p->cols() != 1) return error(ctx, keys::MUST_BE_VECTOR, 4);
  if (!is_real_matrix(p)) return error(ctx, keys::MUST_BE_REAL, 4);
  aMatrix* result = new_real_matrix(ctx, p->rows());
  for (int i = 0; i < p->rows(); ++i)
    if (aError* e = cubic_spline_value(ctx, M, xp, yp, n, real_at(p, i), &result->data.rvp[i]))
      return value_of(e);
  return value_of(result);
}

Anyval* cubic_spline_interp_2d(XfnCallContext* ctx, Anyval* c, Anyval* vx, Anyval* vy,
                               Anyval* x) {
  const aMatrix* coef = as<aMatrix>(c);
  const aMatrix* X = as<aMatrix>(vx);
  const aMatrix* Y = as<aMatrix>(vy);
  const int code = end_code(coef);
  if (X->cols() != 1 && X->cols() != 2) return error(ctx, keys::INPUT_MUST_BE_1_OR_2_DIMENSIONAL);
  const int n = X->rows();
  if (Y->rows() != n) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS);
  // One coordinate column describes no surface: there is no second coordinate to read.
  if (X->cols() == 1) return error(ctx, keys::INVALID_FORMAT);
  if (Y->cols() != n) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS);
  if (coef->rows() != static_cast<int64_t>(n) * n + 3 || n < 3 || code < 0)
    return error(ctx, keys::INVALID_FORMAT);
  const aMatrix* p = as<aMatrix>(x);
  if (!is_real_matrix(p)) return error(ctx, keys::MUST_BE_REAL, 4);
  if (p->cols() != 1) return error(ctx, keys::MUST_BE_VECTOR, 4);
  if (p->rows() != 2) return error(ctx, keys::MUST_BE_TWO_ROW_VECTOR);
  double v = 0;
  if (aError* e = grid_value(ctx, coef, X, Y, n, code, real_at(p, 0), real_at(p, 1), &v))
    return value_of(e);
  return value_of(new_number(ctx, v));
}

Anyval* bspline_value(XfnCallContext* ctx, Anyval* c, Anyval* x) {
  const aMatrix* coef = as<aMatrix>(c);
  if (kind_of(x) != Num && !is_vector(x)) return error(ctx, keys::MUST_BE_SCALAR_OR_VECTOR, 4);
  if (coef->rows() != 3) return error(ctx, keys::INVALID_FORMAT, 1);
  const aMatrix* C = nested_matrix(coef, 1);
  if (C == nullptr || holds_nested(C)) return error(ctx, keys::BSPLINE_COEFFICIENT_MATRIX_ERROR, 1);
  const aMatrix* I = nested_matrix(coef, 2);
  if (I == nullptr || holds_nested(I) || I->rows() != 2)
    return error(ctx, keys::BSPLINE_INTERVAL_MATRIX_ERROR, 1);
  if (C->cols() != I->cols() || C->cols() < 1 || C->rows() < 1) return error(ctx, keys::INVALID_FORMAT, 1);
  if (kind_of(x) == Num) return value_of(new_number(ctx, bspline_at(C, I, as<aComplex>(x)->data.rp)));
  const aMatrix* p = as<aMatrix>(x);
  aMatrix* result = new_real_matrix(ctx, p->rows());
  for (int i = 0; i < p->rows(); ++i) result->data.rvp[i] = bspline_at(C, I, real_at(p, i));
  return value_of(result);
}

}  // namespace statistical

using namespace statistical;

Anyval* interp(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy, Anyval* x) {
  return entry(ctx, [&]() -> Anyval* {
    if (!is_vector(coef)) return error(ctx, keys::MUST_BE_VECTOR, 1);
    if (kind_of(vx) != Mat) return error(ctx, keys::MUST_BE_ARRAY, 2);
    if (kind_of(vy) != Mat) return error(ctx, keys::MUST_BE_ARRAY, 3);
    for (auto [v, pos] : {std::pair{coef, 1}, std::pair{vx, 2}, std::pair{vy, 3}})
      if (!is_real_matrix(as<sMatrix>(v))) return error(ctx, keys::MUST_BE_REAL, pos);
    if (as<aMatrix>(vx)->cols() == 1) {
      if (kind_of(x) != Num && !is_vector(x)) return error(ctx, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 4);
    } else if (!is_vector(x)) {
      return error(ctx, keys::MUST_BE_VECTOR, 4);
    }
    const double kind = real_at(as<aMatrix>(coef), 0);
    if (kind == KIND_REGRESSION) return regress_eval(ctx, coef, vx, vy, x);
    if (kind == KIND_CUBIC) return cubic_spline_interp(ctx, coef, vx, vy, x);
    if (kind == KIND_LOESS) return loess_evaluate(ctx, coef, vx, vy, x);
    if (kind == KIND_BSPLINE) return bspline_value(ctx, coef, x);
    return error(ctx, keys::INVALID_FORMAT);
  });
}

Anyval* interp_m(XfnCallContext* ctx, Anyval* coef, Anyval* vx, Anyval* vy, Anyval* x) {
  for (auto [v, pos] : {std::pair{coef, 1}, std::pair{vx, 2}, std::pair{vy, 3}, std::pair{x, 4}})
    if (kind_of(v) != Mat) return error(ctx, keys::MUST_BE_ARRAY, pos);
  return entry(ctx, [&]() -> Anyval* {
    const double kind = real_at(as<aMatrix>(coef), 0);
    if (kind == KIND_REGRESSION) return regress_eval_vector(ctx, coef, vx, vy, x);
    if (kind != KIND_CUBIC) return error(ctx, keys::INVALID_FORMAT);
    return cubic_spline_interp_2d(ctx, coef, vx, vy, x);
  });
}
