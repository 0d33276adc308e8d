// Local autocorrelations of a real signal for time-frequency distributions: Wigner, cone,
// Born-Jordan, Margenau-Hill, a caller's smoothing kernel and the Choi-Williams kernel.
// Lag rows, time columns; the transform over the lags is the caller's.
#include <algorithm>
#include <cmath>

#include "numlib/matrix.h"
#include "numlib/signal.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

// Validates signal and output, requires a vector signal and a positive step, clears Y.
_mutil_errcode common_checks(const _dbl_mat* x, int32_t a, _dbl_mat* y) {
  if (const _mutil_errcode e = validate_all(x, y)) return e;
  if (!is_vector(x)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (a < 1) return MUTIL_ERR_ILLEGAL_VALUE;
  for (int64_t i = 0; i < y->nelem; ++i) y->data[i] = 0;
  return MUTIL_ERR_OK;
}

// The symmetric product at lag tau (half samples): the average of the two neighbouring pairs
// for odd tau.
double wigner_product(const double* x, int64_t t, int64_t tau) {
  const int64_t lo = tau / 2, hi = (tau + 1) / 2;
  return 0.5 * (x[t - lo] * x[t + hi] + x[t - hi] * x[t + lo]);
}

int64_t clamp0(int64_t v) { return v < 0 ? 0 : v; }

_mutil_errcode cone(const _dbl_mat* xm, int32_t a, mutil_interrupt_context* ctx, _dbl_mat* y) {
  if (const _mutil_errcode e = common_checks(xm, a, y)) return e;
  const int64_t n = xm->nelem, L = y->nrow, M = y->ncol;
  const double* x = xm->data;
  if (n < L) return MUTIL_ERR_OK;
  if (n == L) {
    // A one-sample signal has no earlier sample: it counts as 0.
    y->data[0] = x[n - 1] * x[n - 1] - (n >= 2 ? x[n - 2] * x[n - 2] : 0.0);
    return MUTIL_ERR_OK;
  }
  Buffer<double> r;
  if (const _mutil_errcode e = r.fill(L, 0.0)) return e;
  for (int64_t tau = 0; tau < std::min(L, n); ++tau) at(y, tau, 0) = x[tau] * x[0];
  for (int64_t tau = 0; tau < std::min(L, n - 1); ++tau) r[tau] = at(y, tau, 0);
  Work work(ctx);
  for (int64_t t = 1, col = 1; col < M; ++t) {
    const int64_t q = clamp0(std::min(L, n - t));
    for (int64_t tau = 0; tau < q; ++tau) {
      r[tau] += x[t + tau] * x[t];
      if (tau < t) r[tau] -= x[t - tau - 1] * x[t - 1];
    }
    if (t % a == 0) {
      for (int64_t tau = 0; tau < q; ++tau) at(y, tau, col) = r[tau];
      ++col;
    }
    if (work.add(200.0 * static_cast<double>(q))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

// Y[tau][r] over the output times t = r a with a kernel K of Kmu rows and L columns.
_mutil_errcode custom(const _dbl_mat* xm, int32_t a, const _dbl_mat* k,
                      mutil_interrupt_context* ctx, _dbl_mat* y) {
  const int64_t n = xm->nelem, L = y->nrow, M = y->ncol, kmu = k->nrow;
  if (n < L) return MUTIL_ERR_ILLEGAL_SIZE;
  Buffer<double> z;
  if (const _mutil_errcode e = z.fill(L + kmu + n, 0.0)) return e;
  for (int64_t i = 0; i < n; ++i) z[i] = xm->data[i];
  const int64_t g = (L + kmu) / 2;
  Work work(ctx);
  for (int64_t r = 0; r < std::min(n, M); ++r) {
    const int64_t t = r * a;
    const bool first = t < g;
    const int64_t u = first ? std::min(L - 1, 2 * t) : std::min(L - 1, n - t);
    for (int64_t tau = u - 1; tau >= 0; --tau) {
      double v = at(k, 0, tau) * wigner_product(z.get(), t, tau);
      const int64_t m = (first ? std::min(kmu, 2 * t - tau) : std::min(kmu, n - t)) - 1;
      for (int64_t mu = m; mu >= 1; --mu) {
        const int64_t p = (tau + mu) / 2, q = (tau - mu + 1) / 2;
        v += at(k, mu, tau) * (z[t + p] * z[t - q] + z[t + q] * z[t - p]);
      }
      at(y, tau, r) = v;
      if (work.add(50.0 * static_cast<double>(kmu))) return MUTIL_ERR_INTERRUPT;
    }
    if (work.add(200.0 * static_cast<double>(kmu))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

// Lags are bounded by the samples left after t as well, so no product reads past the signal.
_mutil_errcode sigdbl_timefreq_autocorrelate_wigner(const _dbl_mat* xm, int32_t a,
                                                    mutil_interrupt_context* ctx, _dbl_mat* y) {
  if (const _mutil_errcode e = common_checks(xm, a, y)) return e;
  const int64_t n = xm->nelem, L = y->nrow, M = y->ncol, h = L / 2;
  const double* x = xm->data;
  if (n < h) return MUTIL_ERR_OK;
  if (n == h) {
    y->data[0] = x[n - 1] * x[n - 1];
    return MUTIL_ERR_OK;
  }
  Buffer<double> acc;
  if (const _mutil_errcode e = acc.fill(L, 0.0)) return e;
  Work work(ctx);
  for (int64_t t = 0, col = 0; col < M; ++t) {
    const int64_t q = clamp0(t < h ? std::min(t, n - t) : std::min(L, n - t));
    for (int64_t tau = 0; tau < q; ++tau) acc[tau] += wigner_product(x, t, tau);
    if (t % a == 0) {
      const int64_t rows = t < h ? h : q;
      for (int64_t tau = 0; tau < rows; ++tau) at(y, tau, col) = acc[tau];
      for (int64_t tau = 0; tau < L; ++tau) acc[tau] = 0;
      ++col;
    }
    if (t >= h && work.add(200.0 * static_cast<double>(q))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

NUMLIB_ENTRY_WITH(sigdbl, timefreq_autocorrelate_cone, _dbl_mat, int32_t, cone)

_mutil_errcode sigdbl_timefreq_autocorrelate_born_jordan(const _dbl_mat* x, int32_t a,
                                                         mutil_interrupt_context* ctx,
                                                         _dbl_mat* y) {
  if (const _mutil_errcode e = cone(x, a, ctx, y)) return e;
  const int64_t L = y->nrow;
  Buffer<double> inv;
  if (const _mutil_errcode e = inv.alloc(L)) return e;
  for (int64_t tau = 0; tau < L; ++tau) inv[tau] = 1.0 / static_cast<double>(tau + 1);
  Work work(ctx);
  for (int64_t c = 0; c < y->ncol; ++c) {
    for (int64_t tau = 0; tau < L; ++tau) at(y, tau, c) *= inv[tau];
    if (work.add(10.0 * static_cast<double>(L))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

// Lags are bounded by the samples left after t as well, so no product reads past the signal.
_mutil_errcode sigdbl_timefreq_autocorrelate_margeneau_hill(const _dbl_mat* xm, int32_t a,
                                                            mutil_interrupt_context* ctx,
                                                            _dbl_mat* y) {
  if (const _mutil_errcode e = common_checks(xm, a, y)) return e;
  const int64_t n = xm->nelem, L = y->nrow, M = y->ncol;
  const double* x = xm->data;
  if (L >= n) return MUTIL_ERR_OK;
  Work work(ctx);
  for (int64_t r = 0; r < M; ++r) {
    const int64_t t = r * a;
    const int64_t q = clamp0(L > 1 && t < L - 1 ? std::min(t, n - t) : std::min(L, n - t));
    for (int64_t tau = 0; tau < q; ++tau)
      at(y, tau, r) = 0.5 * x[t] * (x[t - tau] + x[t + tau]);
    if (work.add(20.0 * static_cast<double>(q))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode sigdbl_timefreq_autocorrelate_custom(const _dbl_mat* x, int32_t a,
                                                    const _dbl_mat* k,
                                                    mutil_interrupt_context* ctx, _dbl_mat* y) {
  if (const _mutil_errcode e = validate_all(x, y, k)) return e;
  if (!is_vector(x) || k->ncol != y->nrow) return MUTIL_ERR_ILLEGAL_SIZE;
  if (a < 1) return MUTIL_ERR_ILLEGAL_VALUE;
  for (int64_t i = 0; i < y->nelem; ++i) y->data[i] = 0;
  return custom(x, a, k, ctx, y);
}

_mutil_errcode sigdbl_kernel_choi_williams(int32_t lags, int32_t n, double sigma,
                                           mutil_interrupt_context* ctx, _dbl_mat* k) {
  if (!k) return MUTIL_ERR_NULL_POINTER;
  if (lags < 1 || n < 1 || !(sigma > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const double rows = 3 * std::trunc(std::sqrt(2 / sigma) * lags + 1);
  const int32_t kmu = rows < n ? static_cast<int32_t>(rows) : n;
  if (const _mutil_errcode e = matdbl_malloc(k, kmu, lags)) return e;
  const double c = std::sqrt(sigma * 0.07957747154594767);
  Work work(ctx);
  for (int64_t mu = 0; mu < kmu; ++mu) {
    at(k, mu, 0) = mu == 0 ? 1 : 0;
    for (int64_t tau = 1; tau < lags; ++tau) {
      const double m = static_cast<double>(mu), t = static_cast<double>(tau);
      at(k, mu, tau) = c / t * std::exp(-sigma * m * m / (4 * t * t));
    }
    if (work.add(100.0 * kmu)) {
      matdbl_free(k);
      return MUTIL_ERR_INTERRUPT;
    }
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode sigdbl_timefreq_autocorrelate_choi_williams(const _dbl_mat* x, double sigma,
                                                           int32_t a,
                                                           mutil_interrupt_context* ctx,
                                                           _dbl_mat* y) {
  if (const _mutil_errcode e = common_checks(x, a, y)) return e;
  if (!(sigma > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  _dbl_mat k{};
  if (const _mutil_errcode e = sigdbl_kernel_choi_williams(y->nrow, x->nelem, sigma, ctx, &k))
    return e;
  const _mutil_errcode e = custom(x, a, &k, ctx, y);
  matdbl_free(&k);
  return e;
}

#define NUMLIB_UNIV(NAME)                                                             \
  NUMLIB_ON_DOUBLES_WITH(siguniv_timefreq_autocorrelate_##NAME, int32_t,              \
                         sigdbl_timefreq_autocorrelate_##NAME)
NUMLIB_UNIV(wigner)
NUMLIB_UNIV(cone)
NUMLIB_UNIV(born_jordan)
NUMLIB_UNIV(margeneau_hill)
#undef NUMLIB_UNIV

_mutil_errcode siguniv_timefreq_autocorrelate_choi_williams(const _univ_mat* x, double sigma,
                                                            int32_t a,
                                                            mutil_interrupt_context* ctx,
                                                            _univ_mat* y) {
  if (const _mutil_errcode e = require_doubles(x, y)) return e;
  return sigdbl_timefreq_autocorrelate_choi_williams(view<double>(x), sigma, a, ctx,
                                                     view<double>(y));
}

_mutil_errcode siguniv_timefreq_autocorrelate_custom(const _univ_mat* x, int32_t a,
                                                     const _univ_mat* k,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* y) {
  if (const _mutil_errcode e = require_doubles(x, k, y)) return e;
  return sigdbl_timefreq_autocorrelate_custom(view<double>(x), a, view<double>(k), ctx,
                                              view<double>(y));
}

_mutil_errcode siguniv_kernel_choi_williams(int32_t lags, int32_t n, double sigma,
                                            mutil_interrupt_context* ctx, _univ_mat* k,
                                            _mutil_data_type type) {
  if (!k) return MUTIL_ERR_NULL_POINTER;
  k->type = type;
  if (type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  return sigdbl_kernel_choi_williams(lags, n, sigma, ctx, view<double>(k));
}

}  // extern "C"
