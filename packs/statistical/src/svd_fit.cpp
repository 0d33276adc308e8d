// Linear least squares by singular value decomposition (the shared Golub-Reinsch kernel), with
// the user's basis of linfit. Arrays and matrices are indexed from 1.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/svd.h"
#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int MAX_ITERATIONS = 30;  // QR sweeps per singular value

aError* interrupted(XfnCallContext* ctx) {
  return stop_requested(ctx) ? mkError(ctx, keys::INTERRUPTED, 0, 0) : nullptr;
}

}  // namespace

double hypot_scaled(double a, double b) {
  const double absa = std::fabs(a), absb = std::fabs(b);
  if (absa > absb) return absa * std::sqrt(1 + (absb / absa) * (absb / absa));
  return absb == 0 ? 0 : absb * std::sqrt(1 + (absa / absb) * (absa / absb));
}

aError* svd_decompose(XfnCallContext* ctx, double** a, int m, int n, double* w, double** v) {
  // Fewer points than basis functions: zero rows make the matrix square and change nothing.
  const int rows = std::max(m, n);
  const int64_t plane = static_cast<int64_t>(rows) * n;
  auto work = matrixlib_detail::work_array(plane + static_cast<int64_t>(n) * n + n);
  if (!work) return mkError(ctx, keys::OUT_OF_MEMORY, 0, 0);
  double* u = work.get();
  double* right = u + plane;
  double* values = right + static_cast<int64_t>(n) * n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < rows; ++i)
      u[i + static_cast<int64_t>(j) * rows] = i < m ? a[i + 1][j + 1] : 0.0;
  // Scaled by a power of two, so that no square of the sweeps overflows or vanishes.
  const int scale = matrixlib_detail::power_of_two_scale(u, nullptr, rows, n, rows);
  matrixlib_detail::scale_plane(u, rows, n, rows, scale);
  const matrixlib_detail::SvdProblem p{
      .a = u, .lda = rows, .m = rows, .n = n, .want_u = true, .v = right, .ldv = n,
      .w = values, .max_sweeps = MAX_ITERATIONS,
      .stop = [](void* c) { return stop_requested(static_cast<XfnCallContext*>(c)); },
      .stop_argument = ctx};
  if (const char* key = matrixlib_detail::golub_reinsch_svd(p))
    return mkError(ctx, std::strcmp(key, keys::TOO_MANY_ITERATIONS) == 0 ? keys::NOT_CONVERGING : key,
                   0, 0);
  for (int j = 0; j < n; ++j) {
    const long double value = std::scalbn(static_cast<long double>(values[j]), scale);
    if (value > DBL_MAX) return mkError(ctx, keys::OVERFLOW, 0, 0);
    w[j + 1] = static_cast<double>(value);
  }
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) a[i + 1][j + 1] = u[i + static_cast<int64_t>(j) * rows];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) v[i + 1][j + 1] = right[i + static_cast<int64_t>(j) * n];
  return nullptr;
}

aError* svd_back_substitute(XfnCallContext* ctx, double** u, const double* w, double** v, int n,
                            int ma, const double* b, double* a) {
  std::vector<double> t(ma + 1, 0.0);
  for (int j = 1; j <= ma; ++j) {
    if (aError* e = interrupted(ctx)) return e;
    double s = 0;
    if (w[j] != 0) {
      for (int i = 1; i <= n; ++i) s += u[i][j] * b[i];
      s /= w[j];
    }
    t[j] = s;
  }
  for (int j = 1; j <= ma; ++j) {
    if (aError* e = interrupted(ctx)) return e;
    double s = 0;
    for (int k = 1; k <= ma; ++k) s += v[j][k] * t[k];
    a[j] = s;
  }
  return nullptr;
}

aError* svd_fit(XfnCallContext* ctx, void* argument, const double* x, const double* y,
                const double* sig, int n, double* a, int ma, double** u, double** v, double* w,
                double* chisq, BasisFunction basis) {
  std::vector<double> b(n + 1, 0.0), afunc(ma + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    if (aError* e = basis(ctx, argument, x[i], afunc.data(), ma)) return e;
    const double t = 1 / sig[i];
    for (int j = 1; j <= ma; ++j) u[i][j] = afunc[j] * t;
    b[i] = y[i] * t;
  }
  if (aError* e = svd_decompose(ctx, u, n, ma, w, v)) return e;
  double wmax = 0;
  for (int j = 1; j <= ma; ++j) wmax = std::max(wmax, w[j]);
  const double threshold = (ma * 1e-15) * wmax;
  for (int j = 1; j <= ma; ++j)
    if (threshold > w[j]) w[j] = 0;
  if (aError* e = svd_back_substitute(ctx, u, w, v, n, ma, b.data(), a)) return e;
  *chisq = 0;
  for (int i = 1; i <= n; ++i) {
    if (aError* e = basis(ctx, argument, x[i], afunc.data(), ma)) return e;
    double sum = 0;
    for (int j = 1; j <= ma; ++j) sum += a[j] * afunc[j];
    const double r = (y[i] - sum) / sig[i];
    *chisq += r * r;
  }
  return nullptr;
}

aError* linfit_basis(XfnCallContext* ctx, void* F, double x, double* afunc, int ma) {
  Anyval* r = apply_lambda_1(ctx, static_cast<Anyval*>(F), value_of(new_number(ctx, x)));
  switch (kind_of(r)) {
    case Err:
      return as<aError>(r);
    case Num:
      afunc[1] = as<aComplex>(r)->data.rp;
      return nullptr;
    case Mat: {
      const aMatrix* m = as<aMatrix>(r);
      // A result shorter than the basis has no value for the functions it lacks.
      if (static_cast<int64_t>(m->rows()) * m->cols() < ma)
        return mkError(ctx, keys::ARGUMENT_FUNCTION_ERROR, 0, 0);
      for (int j = 1; j <= ma; ++j) afunc[j] = real_at(m, (j - 1) % m->rows(), (j - 1) / m->rows());
      return nullptr;
    }
    default:
      return mkError(ctx, keys::ARGUMENT_FUNCTION_ERROR, 0, 0);
  }
}

}  // namespace statistical
