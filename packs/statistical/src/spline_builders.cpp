// The cubic-spline coefficient vectors: second derivatives of the interpolating spline for
// one end condition, for a table or for each column of a grid.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "statistical/interpolation.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

aError* check_increasing(XfnCallContext* ctx, const double* x, int n, int argno) {
  for (int i = 0; i + 1 < n; ++i)
    if (!(x[i] < x[i + 1])) return mkError(ctx, keys::MUST_BE_INCREASING, argno, 0);
  return nullptr;
}

}  // namespace

aError* cubic_spline_second_derivatives(XfnCallContext* ctx, const double* x, const double* y,
                                        int n, int code, double* M) {
  if (stop_requested(ctx)) return mkError(ctx, keys::INTERRUPTED, 0, 0);
  // Rows 1 .. n - 2 of the three diagonals. The outer ones are the steps h, but for the two
  // entries the end rule may change; the main one is kept, as the elimination changes it.
  auto h = [x](int i) { return x[i + 1] - x[i]; };
  double first_upper = h(1), last_lower = h(n - 3);
  auto A = [&](int i) { return i == n - 2 ? last_lower : h(i - 1); };
  auto C = [&](int i) { return i == 1 ? first_upper : h(i); };
  const auto B = std::make_unique_for_overwrite<double[]>(n);
  for (int i = 1; i <= n - 2; ++i) {
    if (stop_requested(ctx)) return mkError(ctx, keys::INTERRUPTED, 0, 0);
    B[i] = 2 * (h(i - 1) + h(i));
    M[i] = 6 * (y[i + 1] - y[i]) / h(i) - 6 * (y[i] - y[i - 1]) / h(i - 1);
  }
  const double h0 = h(0), h1 = h(1);
  const double hl = x[n - 2] - x[n - 3], hr = x[n - 1] - x[n - 2];
  if (code == 1) {
    B[1] += h0;
    B[n - 2] += h(n - 2);
  } else if (code == 2) {
    B[1] = (h0 + h1) * (h0 + 2 * h1) / h1;
    first_upper = (h1 * h1 - h0 * h0) / h1;
    if (std::fabs(hr) >= 1e307 && std::fabs(hr / hl) > std::sqrt(1e307))
      return mkError(ctx, keys::FLOATING_POINT_ERROR, 0, 0);
    last_lower = hl - hr * hr / hl;
    B[n - 2] = (hl + hr) * (2 * hl + hr) / hl;
  }
  for (int i = 2; i <= n - 2; ++i) {
    if (stop_requested(ctx)) return mkError(ctx, keys::INTERRUPTED, 0, 0);
    const double f = A(i) / B[i - 1];
    B[i] -= f * C(i - 1);
    M[i] -= f * M[i - 1];
  }
  M[n - 2] /= B[n - 2];
  for (int i = n - 3; i >= 1; --i) {
    if (stop_requested(ctx)) return mkError(ctx, keys::INTERRUPTED, 0, 0);
    M[i] = (M[i] - C(i) * M[i + 1]) / B[i];
  }
  if (code == 0) {
    M[0] = M[n - 1] = 0;
  } else if (code == 1) {
    M[0] = M[1];
    M[n - 1] = M[n - 2];
  } else {
    M[0] = ((h0 + h1) * M[1] - h0 * M[2]) / h1;
    M[n - 1] = ((hl + hr) * M[n - 2] - hr * M[n - 3]) / hl;
  }
  return nullptr;
}

Anyval* cubic_spline_coefficients_1d(XfnCallContext* ctx, const double* x, int n, const double* y,
                                     int m, int code) {
  if (n != m) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  if (n < 3) return value_of(mkError(ctx, keys::TOO_FEW_ELEMENTS, 0, 0));
  if (aError* e = check_increasing(ctx, x, n, 0)) return value_of(e);
  aMatrix* v = new_real_matrix(ctx, n + 3);
  double* d = v->data.rvp;
  d[0] = 0;
  d[1] = 3;
  d[2] = code;
  // Solved in place: the block is zero-filled, as the three-point cubic end rule needs.
  if (aError* e = cubic_spline_second_derivatives(ctx, x, y, n, code, d + 3)) return value_of(e);
  return value_of(v);
}

Anyval* cubic_spline_coefficients_2d(XfnCallContext* ctx, const double* x, int n, const double* z,
                                     int rows, int cols, int code, int ldx, int ldz) {
  if (rows != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 1, 0));
  if (cols != n) return value_of(mkError(ctx, keys::GRID_COLUMNS, 2, 0));
  if (n < 3) return value_of(mkError(ctx, keys::TOO_FEW_ELEMENTS, 1, 0));
  if (aError* e = check_increasing(ctx, x, n, 1)) return value_of(e);
  if (aError* e = check_increasing(ctx, x + ldx, n, 1)) return value_of(e);
  if (static_cast<int64_t>(n) * n + 3 > INT32_MAX / 8) throw keys::SIZE_TOO_LARGE;
  aMatrix* v = new_real_matrix(ctx, static_cast<int64_t>(n) * n + 3);
  double* d = v->data.rvp;
  d[0] = 0;
  d[1] = 3;
  d[2] = code;
  std::vector<double> M(n, 0.0);
  for (int j = 0; j < n; ++j) {
    // Three points with cubic ends read M[2] before it is solved: it must be zero afresh.
    std::fill(M.begin(), M.end(), 0.0);
    if (aError* e = cubic_spline_second_derivatives(ctx, x, z + static_cast<int64_t>(j) * ldz, n,
                                                    code, M.data()))
      return value_of(e);
    for (int i = 0; i < n; ++i) d[3 + static_cast<int64_t>(j) * n + i] = M[i];
  }
  return value_of(v);
}

}  // namespace statistical
