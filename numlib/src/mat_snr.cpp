// Mean squared error, signal-to-noise ratio and entropy.
#include <cmath>

#include "numlib/arithmetic.h"
#include "numlib/matrix.h"
#include "numlib/sums.h"
#include "numlib/tiling.h"
#include "typed.h"

namespace numlib {
namespace {

// The sum of a matrix converted to doubles by op(a, b) into a temporary.
template <class Op>
_mutil_errcode double_sum(const _univ_mat* a, const _univ_mat* b, Op op,
                          mutil_interrupt_context* ctx, double* sum) {
  TempMatrix t;
  if (const _mutil_errcode e = matuniv_malloc(&t.m, a->nrow, a->ncol, MUTIL_DOUBLE)) return e;
  t.owned = true;
  if (const _mutil_errcode e = op(a, b, &t.m)) return e;
  _univ_scalar s{};
  s.type = MUTIL_DOUBLE;
  if (const _mutil_errcode e = matuniv_sum(&t.m, ctx, &s)) return e;
  *sum = s.value.dbl;
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode entropy(const mutil_matrix<T>* m, mutil_interrupt_context* ctx, double* bits) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!bits) return MUTIL_ERR_NULL_POINTER;
  Work work(ctx);
  if constexpr (std::is_floating_point_v<T>) {
    long double s = 0;
    for (int32_t k = 0; k < m->nelem; ++k) {
      if (!(m->data[k] >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
      s += m->data[k];
    }
    if (!(std::fabs(double(s) - 1) <= 1e-5 * (std::fabs(double(s)) + 1)))
      return MUTIL_ERR_ILLEGAL_VALUE;
    if (work.add(m->nelem)) return MUTIL_ERR_INTERRUPT;
    double h = 0;
    for (int32_t k = 0; k < m->nelem; ++k) {
      const double p = m->data[k];
      if (p > 0) h -= p * std::log(p);
    }
    *bits = h / std::log(2.0);
  } else {
    // Counts are summed in 64 bits: a 32-bit total would wrap for large histograms.
    int64_t total = 0;
    for (int32_t k = 0; k < m->nelem; ++k) {
      if (m->data[k] < 0) return MUTIL_ERR_ILLEGAL_VALUE;
      total += static_cast<int64_t>(m->data[k]);
    }
    if (work.add(m->nelem)) return MUTIL_ERR_INTERRUPT;
    const double t = static_cast<double>(total);
    double h = 0;
    for (int32_t k = 0; k < m->nelem; ++k) {
      const double c = static_cast<double>(m->data[k]);
      if (c > 0) h -= c * std::log(c / t);
    }
    *bits = h / t / std::log(2.0);
  }
  return work.add(m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_mean_squared_error(const _univ_mat* a, const _univ_mat* b,
                                          mutil_interrupt_context* ctx, double* mse) {
  if (!a || !b || !mse) return MUTIL_ERR_NULL_POINTER;
  double sum = 0;
  const _mutil_errcode e = double_sum(
      a, b,
      [ctx](const _univ_mat* x, const _univ_mat* y, _univ_mat* t) {
        if (const _mutil_errcode e1 = matuniv_subtract(x, y, ctx, t)) return e1;
        return matuniv_multiply_elem(t, t, ctx, t);
      },
      ctx, &sum);
  if (e) return e;
  *mse = sum / a->nelem;
  return MUTIL_ERR_OK;
}

_mutil_errcode matuniv_signal_to_noise_ratio(const _univ_mat* a, const _univ_mat* b,
                                             mutil_interrupt_context* ctx, double* snr,
                                             uint8_t* infinite) {
  if (!a || !b || !snr || !infinite) return MUTIL_ERR_NULL_POINTER;
  double mse = 0;
  if (const _mutil_errcode e = matuniv_mean_squared_error(b, a, ctx, &mse)) return e;
  *infinite = 0;
  if (mse == 0 || std::isnan(mse)) {
    *infinite = 1;
    *snr = 1e37;
    return MUTIL_ERR_OK;
  }
  double power = 0;
  const _mutil_errcode e = double_sum(
      a, a,
      [ctx](const _univ_mat* x, const _univ_mat* y, _univ_mat* t) {
        return matuniv_multiply_elem(x, y, ctx, t);
      },
      ctx, &power);
  if (e) return e;
  *snr = 10 * std::log10((power / a->nelem) / mse);
  return MUTIL_ERR_OK;
}

_mutil_errcode matuniv_entropy(const _univ_mat* m, mutil_interrupt_context* ctx, double* bits) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    return entropy(view<typename decltype(tag)::type>(m), ctx, bits);
  });
}

#define NUMLIB_ENTROPY(P, M, T)                                                              \
  _mutil_errcode P##_entropy(const M* m, mutil_interrupt_context* ctx, double* bits) {       \
    return entropy(m, ctx, bits);                                                            \
  }
NUMLIB_REAL_TYPES(NUMLIB_ENTROPY)

}  // extern "C"
