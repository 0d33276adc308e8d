// The loess built-in: argument checks, predictor scaling, the fit and its statistics, and
// the model vector.
#include <algorithm>
#include <cmath>
#include <vector>

#include "loess_fit.h"
#include "statistical/loess.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int SMALL_SAMPLE = 500;  // below it the operator's trace is computed exactly

// Each predictor divided by its 10% trimmed standard deviation (d > 1); the divisors.
std::vector<double> scale_columns(std::vector<double>& x, int n, int d) {
  std::vector<double> divisor(d, 1.0);
  if (d == 1) return divisor;
  const int cut = static_cast<int>(std::ceil(0.1 * n));
  std::vector<double> sorted(n);
  for (int k = 0; k < d; ++k) {
    double* column = x.data() + static_cast<size_t>(k) * n;
    std::copy(column, column + n, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (int i = cut; i <= n - cut - 1; ++i) sum += sorted[i];
    const double mean = sum / (n - 2 * cut);
    double squares = 0;
    for (int i = cut; i <= n - cut - 1; ++i) squares += (sorted[i] - mean) * (sorted[i] - mean);
    divisor[k] = std::sqrt(squares / (n - 2 * cut - 1));
    for (int i = 0; i < n; ++i) column[i] /= divisor[k];
  }
  return divisor;
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* loess(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* span) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vx) != Mat) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 1, 0));
    if (kind_of(vy) != Mat) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 2, 0));
    if (kind_of(span) != Num) return value_of(mkError(ctx, keys::NON_SCALAR_VALUE, 3, 0));
    aMatrix* X = as<aMatrix>(vx);
    aMatrix* Y = as<aMatrix>(vy);
    if (Y->cols() > 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 2, 0));
    if (!is_real_matrix(X)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (!is_real_matrix(Y)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
    const scalar_val f = as<aComplex>(span)->data;
    if (f.ip != 0) return value_of(mkError(ctx, keys::MUST_BE_REAL, 3, 0));
    if (!(f.rp > 0)) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE, 3, 0));
    const int n = X->rows(), d = X->cols();
    if (n < 4) return value_of(mkError(ctx, keys::MORE_THAN_THREE, 1, 0));
    if (d > 4) return value_of(mkError(ctx, keys::MUST_HAVE_FEWER_THAN_FIVE_FACTORS, 1, 0));
    if (Y->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 2, 0));

    std::vector<double> x(static_cast<size_t>(n) * d), y(n + 1);
    for (int k = 0; k < d; ++k)
      for (int i = 0; i < n; ++i) x[i + static_cast<size_t>(k) * n] = real_at(X, i, k);
    for (int i = 1; i <= n; ++i) y[i] = real_at(Y, i - 1);
    const std::vector<double> divisor = scale_columns(x, n, d);
    const Observations obs{n, d, x.data()};

    LoessFit fit;
    if (LoessStatus e = fit.workspace(n, d, f.rp)) return value_of(mkError(ctx, e, 0, 0));
    const bool exact_trace = n < SMALL_SAMPLE;
    std::vector<double> diag;
    if (LoessStatus e = fit.build_and_fit(ctx, obs, y.data(), exact_trace, &diag))
      return value_of(mkError(ctx, e, 0, 0));
    LoessTree& t = fit.tree();
    std::vector<double> fitted(n);
    if (LoessStatus e = kd_evaluate(ctx, t, x.data(), n, fitted.data()))
      return value_of(mkError(ctx, e, 0, 0));
    double trL = 0;
    if (exact_trace) {
      for (int i = 0; i < n; ++i) trL += diag[i];
      if (trL < 0) return value_of(mkError(ctx, keys::NOT_CONVERGING, 0, 0));
    } else {
      trL = approx_trace(fit.tau(), d, f.rp);
    }
    double delta1 = 0, delta2 = 0;
    if (LoessStatus e = approx_deltas(trL, n, d, fit.tau(), fit.nsing(), &delta1, &delta2))
      return value_of(mkError(ctx, e, 0, 0));

    double rss = 0;
    for (int i = 0; i < n; ++i) rss += (y[i + 1] - fitted[i]) * (y[i + 1] - fitted[i]);
    const double s = std::sqrt(rss / delta1);

    const int nv = t.nv, nc = t.nc, vc = t.vc;
    const int64_t total = 3 * static_cast<int64_t>(n) + d + static_cast<int64_t>(d + 1) * nv +
                          2 * (static_cast<int64_t>(nc) + d) + 13;
    aMatrix* model = new_real_matrix(ctx, total);
    double* out = model->data.rvp;
    int64_t at = 0;
    out[at++] = 1.0;
    out[at++] = static_cast<double>(total);
    for (int i = 0; i < n; ++i) out[at++] = fitted[i];
    for (int i = 0; i < n; ++i) out[at++] = y[i + 1] - fitted[i];
    const int capacity = std::max(200, n);
    for (double p : {static_cast<double>(d), static_cast<double>(n), static_cast<double>(vc),
                     static_cast<double>(nc), static_cast<double>(nv),
                     49.0 + static_cast<double>(vc + 3) * capacity,
                     49.0 + static_cast<double>(2 * d + 2) * capacity})
      out[at++] = p;
    for (int p = 1; p <= nc; ++p) out[at++] = t.a[p];
    for (int p = 1; p <= nc; ++p) out[at++] = t.a[p] != 0 ? t.xi[p] : 0;
    for (int k = 1; k <= d; ++k) out[at++] = t.V(1, k);
    for (int k = 1; k <= d; ++k) out[at++] = t.V(vc, k);
    for (int l = 1; l <= nv; ++l)
      for (int i = 0; i <= d; ++i) out[at++] = t.vval[i + static_cast<size_t>(l - 1) * (d + 1)];
    for (int i = 0; i < n; ++i) out[at++] = 1.0;
    for (int k = 0; k < d; ++k) out[at++] = divisor[k];
    for (double v : {s, delta1, delta2, f.rp}) out[at++] = v;
    return value_of(model);
  });
}
