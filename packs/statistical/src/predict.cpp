// predict: n further values of a series from m linear-prediction coefficients estimated by
// Burg's maximum-entropy method.
#include <cmath>
#include <new>
#include <vector>

#include "statistical/smoothing.h"
#include "statistical_values.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double MAX_PREDICTIONS = 8'000'000;

}  // namespace

const char* burg_coefficients(XfnCallContext* ctx, const double* data, int N, int m,
                              double* mean_square, double* d) {
  std::vector<double> wk1, wk2, wkm;
  try {
    wk1.assign(N + 1, 0.0);
    wk2.assign(N + 1, 0.0);
    wkm.assign(m + 1, 0.0);
  } catch (const std::bad_alloc&) {
    return keys::OUT_OF_MEMORY;
  }
  double p = 0;
  for (int j = 1; j <= N; ++j) p += data[j] * data[j];
  *mean_square = p / N;
  wk1[1] = data[1];
  wk2[N - 1] = data[N];
  for (int j = 2; j <= N - 1; ++j) {
    wk1[j] = data[j];
    wk2[j - 1] = data[j];
  }
  for (int k = 1; k <= m; ++k) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    double num = 0, den = 0;
    for (int j = 1; j <= N - k; ++j) {
      num += wk1[j] * wk2[j];
      den += wk1[j] * wk1[j] + wk2[j] * wk2[j];
    }
    d[k] = 2 * num / den;
    *mean_square *= 1 - d[k] * d[k];
    for (int i = 1; i <= k - 1; ++i) d[i] = wkm[i] - d[k] * wkm[k - i];
    if (k == m) break;
    for (int i = 1; i <= k; ++i) wkm[i] = d[i];
    for (int j = 1; j <= N - k - 1; ++j) {
      wk1[j] -= wkm[k] * wk2[j];
      wk2[j] = wk2[j + 1] - wkm[k] * wk1[j + 1];
    }
  }
  return nullptr;
}

const char* linear_predict(XfnCallContext* ctx, const double* data, int N, const double* d, int m,
                           double* future, int n) {
  std::vector<double> r(m + 1, 0.0);
  for (int j = 1; j <= m; ++j) r[j] = data[N + 1 - j];
  for (int s = 1; s <= n; ++s) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    double p = 0;
    for (int j = 1; j <= m; ++j) p += d[j] * r[j];
    for (int j = m; j >= 2; --j) r[j] = r[j - 1];
    r[1] = p;
    future[s] = p;
  }
  return nullptr;
}

}  // namespace statistical

using namespace statistical;

Anyval* predict(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* n) {
  return entry(ctx, [&]() -> Anyval* {
    if (!(kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1))
      return value_of(patch_error(ctx, keys::MUST_BE_VECTOR, v, 1));
    if (kind_of(m) != Num) return value_of(patch_error(ctx, keys::MUST_BE_SCALAR, m, 2));
    if (kind_of(n) != Num) return value_of(patch_error(ctx, keys::MUST_BE_SCALAR, n, 3));
    aMatrix* series = as<aMatrix>(v);
    if (series->data.rvp == nullptr || series->data.ivp != nullptr)
      return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (plane_holds_nan(series->data.rvp, series->rows(), 1, series->_anr))
      return value_of(mkError(ctx, keys::FLOATING_POINT_ERROR, 0, 0));
    const double md = as<aComplex>(m)->data.rp, nd = as<aComplex>(n)->data.rp;
    switch (nonint(md)) {
      case 1: return value_of(mkError(ctx, keys::MUST_BE_INTEGER, 2, 0));
      case 2: return value_of(mkError(ctx, keys::INTEGER_TOO_LARGE, 2, 0));
      case 3: return value_of(mkError(ctx, keys::INTEGER_TOO_SMALL, 2, 0));
      default: break;
    }
    const int order = static_cast<int>(std::trunc(md));
    if (order <= 0) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE_INTEGER, 2, 0));
    switch (nonint(nd)) {
      case 1: return value_of(mkError(ctx, keys::MUST_BE_INTEGER, 3, 0));
      case 2: return value_of(mkError(ctx, keys::INTEGER_TOO_LARGE, 3, 0));
      default: break;
    }
    const double count = std::trunc(nd);
    if (count <= 0) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE_INTEGER, 3, 0));
    if (count > MAX_PREDICTIONS) return value_of(mkError(ctx, keys::ARRAY_TOO_LARGE, 0, 0));
    const int N = series->rows();
    if (order >= N) return value_of(mkError(ctx, keys::LESS_THAN_POINTS, 2, 0));
    const int steps = static_cast<int>(count);
    std::vector<double> data(N + 1);
    for (int i = 1; i <= N; ++i) data[i] = series->data.rvp[i - 1];
    aMatrix* result = new_real_matrix(ctx, steps);
    bool constant = true;
    for (int i = 2; i <= N; ++i) {
      if (stop_requested(ctx)) return value_of(mkError(ctx, keys::INTERRUPTED, 0, 0));
      if (data[i] != data[1]) {
        constant = false;
        break;
      }
    }
    if (constant) {
      for (int s = 0; s < steps; ++s) result->data.rvp[s] = data[1];
      return value_of(result);
    }
    std::vector<double> d(order + 1, 0.0), future(steps + 1, 0.0);
    double mean_square = 0;
    if (const char* key = burg_coefficients(ctx, data.data(), N, order, &mean_square, d.data()))
      return value_of(mkError(ctx, key, 0, 0));
    if (const char* key = linear_predict(ctx, data.data(), N, d.data(), order, future.data(), steps))
      return value_of(mkError(ctx, key, 0, 0));
    for (int s = 0; s < steps; ++s) result->data.rvp[s] = future[s + 1];
    return value_of(result);
  });
}
