// ksmooth: the Nadaraya-Watson mean of the data under a Gaussian kernel whose standard
// deviation is 0.37081589880582444 bandwidths, at each abscissa.
#include <cmath>
#include <vector>

#include "statistical/smoothing.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double SPREAD = 0.37081589880582444;
constexpr double EXPONENT = 3.636246461768001;  // 1 / (2 SPREAD^2)
const double SQRT_1E307 = std::sqrt(1e307);
const double LN_1E200 = std::log(1e200);

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

bool is_vector(Anyval* v) { return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1; }

}  // namespace

const char* gaussian_kernel_weight(double t, double b, double* weight) {
  const double c0 = std::sqrt(6.283185307179586) * SPREAD;
  const double u = t / b;
  if (std::fabs(u) < 1e-100) {
    *weight = 1 / (b * c0);
    return nullptr;
  }
  if (b >= 1e307 || b < 1e-307 || std::fabs(1 / b) >= SQRT_1E307 || std::fabs(t) >= SQRT_1E307 ||
      std::fabs(u) >= SQRT_1E307)
    return keys::FLOATING_POINT_ERROR;
  const double e = u * u * EXPONENT;
  *weight = e > LN_1E200 ? 0 : std::exp(-e) / (b * c0);
  return nullptr;
}

const char* gaussian_kernel_smooth(XfnCallContext* ctx, const double* x, const double* y,
                                   const double* at, double* out, int n, double b) {
  for (int i = 0; i < n; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    double s = 0, t = 0;
    for (int j = 0; j < n; ++j) {
      double w = 0;
      if (const char* key = gaussian_kernel_weight(at[i] - x[j], b, &w)) return key;
      s += w;
      t += w * y[j];
    }
    out[i] = s == 0 ? 1.7976931348623157e308 : t / s;
  }
  return nullptr;
}

}  // namespace statistical

using namespace statistical;

Anyval* ksmooth(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* b) {
  return entry(ctx, [&]() -> Anyval* {
    if (!is_vector(vx)) return error(ctx, keys::MUST_BE_VECTOR, 1);
    if (!is_vector(vy)) return error(ctx, keys::MUST_BE_VECTOR, 2);
    if (kind_of(b) != Num) return error(ctx, keys::NON_SCALAR_VALUE, 3);
    const aMatrix* X = as<aMatrix>(vx);
    const aMatrix* Y = as<aMatrix>(vy);
    if (!is_real_matrix(X)) return error(ctx, keys::MUST_BE_REAL, 1);
    if (holds_nested(X)) return error(ctx, keys::MAY_NOT_BE_NESTED, 1);
    if (!is_real_matrix(Y)) return error(ctx, keys::MUST_BE_REAL, 2);
    if (holds_nested(Y)) return error(ctx, keys::MAY_NOT_BE_NESTED, 2);
    const scalar_val& band = as<aComplex>(b)->data;
    if (band.ip != 0) return error(ctx, keys::MUST_BE_REAL, 3);
    const int n = X->rows();
    if (Y->rows() != n) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS);
    for (int i = 1; i < n; ++i)
      if (real_at(X, i) < real_at(X, i - 1)) return error(ctx, keys::MUST_BE_ASCENDING, 1);
    if (!(band.rp > 0)) return error(ctx, keys::MUST_BE_POSITIVE, 3);
    if (band.rp > 1e307 || band.rp <= 1e-307) return error(ctx, keys::FLOATING_POINT_ERROR);
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
      x[i] = real_at(X, i);
      y[i] = real_at(Y, i);
    }
    aMatrix* result = new_real_matrix(ctx, n);
    if (const char* key = gaussian_kernel_smooth(ctx, x.data(), y.data(), x.data(), result->data.rvp, n, band.rp))
      return error(ctx, key);
    return value_of(result);
  });
}
