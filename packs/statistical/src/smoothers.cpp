// medsmooth (running medians) and supsmooth (Friedman's super smoother).
#include <algorithm>
#include <cmath>
#include <vector>

#include "statistical/descriptive.h"
#include "statistical/smoothing.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace statistical {
namespace {

constexpr double SPANS[3] = {0.05, 0.2, 0.5};  // tweeter, midrange, woofer
constexpr double TWEETER = 0.05, MIDRANGE = 0.2, WOOFER = 0.5;

}  // namespace

void running_line_smooth(int n, const double* x, const double* y, const double* w, double span,
                         int mode, double vsmlsq, double* smo, double* acvr) {
  int b = static_cast<int>((n * span + 1) * 0.5);
  if (b < 2) b = 2;
  double W = 0, xm = 0, ym = 0, var = 0, cvar = 0;
  auto add = [&](int j) {
    const double wj = w[j];
    const double W1 = W + wj;
    if (W1 > 0) {
      xm = (W * xm + wj * x[j]) / W1;
      ym = (W * ym + wj * y[j]) / W1;
    }
    const double t = W > 0 ? W1 * wj * (x[j] - xm) / W : 0;
    var += t * (x[j] - xm);
    cvar += t * (y[j] - ym);
    W = W1;
  };
  auto remove = [&](int o) {
    const double W1 = W - w[o];
    const double t = W1 > 0 ? W * w[o] * (x[o] - xm) / W1 : 0;
    var -= t * (x[o] - xm);
    cvar -= t * (y[o] - ym);
    if (W1 > 0) {
      xm = (W * xm - w[o] * x[o]) / W1;
      ym = (W * ym - w[o] * y[o]) / W1;
    }
    W = W1;
  };
  // The first window: 2b + 1 points, but never more than there are.
  const int first = std::min(2 * b + 1, n);
  for (int j = 1; j <= first; ++j) add(j);
  for (int j = 1; j <= n; ++j) {
    if (j - b - 1 >= 1 && j + b <= n) {
      remove(j - b - 1);
      add(j + b);
    }
    const double a = var > vsmlsq ? cvar / var : 0;
    smo[j] = a * (x[j] - xm) + ym;
    if (mode == 1) {
      double g = W > 0 ? 1 / W : 0;
      if (var > vsmlsq) g += (x[j] - xm) * (x[j] - xm) / var;
      const double c = 1 - w[j] * g;
      acvr[j] = c > 0 ? std::fabs(y[j] - smo[j]) / c : (j > 1 ? acvr[j - 1] : 0);
    }
  }
  // Runs of equal abscissas share the weighted mean of their smoothed values.
  for (int j = 1; j <= n;) {
    const int j0 = j;
    double sy = smo[j] * w[j], sw = w[j];
    while (j < n && x[j + 1] <= x[j]) {
      ++j;
      sy += w[j] * smo[j];
      sw += w[j];
    }
    if (j > j0) {
      const double a = sw > 0 ? sy / sw : 0;
      for (int i = j0; i <= j; ++i) smo[i] = a;
    }
    ++j;
  }
}

void supsmu(int n, const double* x, const double* y, const double* w, double* smo) {
  int i = n / 4, j = 3 * i;
  double scale = x[j] - x[i];
  while (scale <= 0) {
    if (j >= n && i <= 1) break;  // every abscissa equal: no scale to find
    if (j < n) ++j;
    if (i > 1) --i;
    scale = x[j] - x[i];
  }
  const double vsmlsq = scale * (scale * 1e-6);
  std::vector<std::vector<double>> sc(8, std::vector<double>(n + 1, 0.0));
  std::vector<double> h(n + 1, 0.0);
  for (int k = 0; k < 3; ++k) {
    running_line_smooth(n, x, y, w, SPANS[k], 1, vsmlsq, sc[2 * k + 1].data(), sc[7].data());
    running_line_smooth(n, x, sc[7].data(), w, MIDRANGE, -1, vsmlsq, sc[2 * k + 2].data(),
                        h.data());
  }
  for (int p = 1; p <= n; ++p) {
    double r = 1e20;
    for (int k = 0; k < 3; ++k) {
      if (sc[2 * k + 2][p] < r) {
        r = sc[2 * k + 2][p];
        sc[7][p] = SPANS[k];
      }
    }
  }
  running_line_smooth(n, x, sc[7].data(), w, MIDRANGE, -1, vsmlsq, sc[2].data(), h.data());
  for (int p = 1; p <= n; ++p) {
    sc[2][p] = std::clamp(sc[2][p], TWEETER, WOOFER);
    double f = sc[2][p] - MIDRANGE;
    if (f >= 0) {
      f /= WOOFER - MIDRANGE;
      sc[4][p] = (1 - f) * sc[3][p] + f * sc[5][p];
    } else {
      f = -f / (MIDRANGE - TWEETER);
      sc[4][p] = (1 - f) * sc[3][p] + f * sc[1][p];
    }
  }
  running_line_smooth(n, x, sc[4].data(), w, TWEETER, -1, vsmlsq, smo, h.data());
}

}  // namespace statistical

using namespace statistical;

Anyval* medsmooth(XfnCallContext* ctx, Anyval* vy, Anyval* n) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vy) != Mat) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 1, 0));
    if (kind_of(n) != Num) return value_of(mkError(ctx, keys::NON_SCALAR_VALUE, 2, 0));
    aMatrix* y = as<aMatrix>(vy);
    if (!is_real_matrix(y)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (y->cols() != 1) return value_of(mkError(ctx, keys::MUST_BE_VECTOR, 1, 0));
    if (holds_nested(y)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
    aComplex* cn = as<aComplex>(n);
    if (!isInteger(ctx, cn)) return value_of(mkError(ctx, keys::MUST_BE_INTEGER, 2, 0));
    if (!(cn->data.rp > 0)) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE, 2, 0));
    const int width = static_cast<int>(std::floor(cn->data.rp + 0.1));
    if (width % 2 == 0) return value_of(mkError(ctx, keys::MUST_BE_ODD_INTEGER, 2, 0));
    const int m = y->rows();
    if (width > m) return value_of(mkError(ctx, keys::WINDOW_TOO_WIDE, 0, 0));
    const int h = (width - 1) / 2;
    aMatrix* result = new_real_matrix(ctx, m);
    aMatrix* window = new_real_matrix(ctx, width);
    for (int i = 0; i < m; ++i) result->data.rvp[i] = real_at(y, i);
    for (int i = h; i <= m - h - 1; ++i) {
      for (int k = 0; k < width; ++k) window->data.rvp[k] = real_at(y, i - h + k);
      Anyval* arg = value_of(window);
      Anyval* med = median(ctx, 1, &arg);
      if (kind_of(med) != Num) return med;
      result->data.rvp[i] = as<aComplex>(med)->data.rp;
    }
    return value_of(result);
  });
}

Anyval* supsmooth(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}})
      if (!(kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1))
        return value_of(patch_error(ctx, keys::MUST_BE_VECTOR, v, pos));
    aMatrix* mx = as<aMatrix>(vx);
    aMatrix* my = as<aMatrix>(vy);
    if (!is_real_matrix(mx)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
    if (!is_real_matrix(my)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 2, 0));
    const int n = mx->rows();
    for (int i = 1; i < n; ++i)
      if (!(real_at(mx, i - 1) < real_at(mx, i))) return value_of(mkError(ctx, keys::MUST_BE_INCREASING, 1, 0));
    if (my->rows() != n) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 2, 0));
    aMatrix* result = new_real_matrix(ctx, n);
    if (n < 4) {
      for (int i = 0; i < n; ++i) result->data.rvp[i] = real_at(my, i);
      return value_of(result);
    }
    std::vector<double> x(n + 1), y(n + 1), w(n + 1, 1.0), smo(n + 1);
    for (int i = 1; i <= n; ++i) {
      x[i] = real_at(mx, i - 1);
      y[i] = real_at(my, i - 1);
    }
    supsmu(n, x.data(), y.data(), w.data(), smo.data());
    for (int i = 0; i < n; ++i) result->data.rvp[i] = smo[i + 1];
    return value_of(result);
  });
}
