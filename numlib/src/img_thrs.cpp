// Grey-scale inversion and automatic two-class thresholds from the grey-level histogram.
#include <cmath>

#include "numlib/image_points.h"
#include "numlib/matrix.h"
#include "numlib/sort.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
void range_of(const mutil_matrix<T>* m, T* lo, T* hi) {
  *lo = *hi = m->data[0];
  for (int32_t i = 1; i < m->nelem; ++i) {
    if (m->data[i] < *lo) *lo = m->data[i];
    if (m->data[i] > *hi) *hi = m->data[i];
  }
}

template <class T>
_mutil_errcode invert(const mutil_matrix<T>* src, mutil_interrupt_context* ctx,
                      mutil_matrix<T>* dst) {
  if (const _mutil_errcode e = validate_all(src, dst)) return e;
  if (!same_shape(src, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
  T lo, hi;
  range_of(src, &lo, &hi);
  for (int32_t i = 0; i < src->nelem; ++i) dst->data[i] = static_cast<T>(hi - src->data[i] + lo);
  return Work(ctx).add(3.0 * src->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Minimum-error (Kittler-Illingworth) threshold bin; bin k sits at x = k + 1.
_mutil_errcode threshold_min_error(const _u32_mat* h, mutil_interrupt_context* ctx, int32_t* bin) {
  if (h->ncol != 1 || h->nrow < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t nbins = h->nrow;
  double n = 0, s1 = 0, s2 = 0;
  int32_t m = 0, f = -1, l = -1, p = -1;
  for (int32_t k = 0; k < nbins; ++k) {
    const double c = h->data[k];
    if (c == 0) continue;
    const double x = k + 1.0;
    n += c;
    s1 += x * c;
    s2 += x * x * c;
    ++m;
    if (f < 0) f = k;
    p = l;
    l = k;
  }
  Work work(ctx);
  if (work.add(15.0 * nbins)) return MUTIL_ERR_INTERRUPT;
  if (m < 2) return MUTIL_ERR_ILLEGAL_VALUE;
  if (m == 2) {
    *bin = f;
    return MUTIL_ERR_OK;
  }
  if (m == 3) {
    *bin = (p - f) <= (l - p) ? p : f;
    return MUTIL_ERR_OK;
  }
  const double mu = s1 / n, var = s2 / n - mu * mu;
  double p1 = h->data[f] / n, mu1 = f + 1.0, var1 = 0;
  bool first = true;
  double best_j = 0;
  int32_t best = f;
  for (int32_t k = f + 1; k < p; ++k) {
    if (h->data[k] == 0) continue;
    const double x = k + 1.0, q = h->data[k] / n;
    const double p1n = p1 + q;
    const double mu1n = (x * q + mu1 * p1) / p1n;
    const double p2 = 1 - p1n;
    const double mu2 = (mu - p1n * mu1n) / p2;
    const double var1n = (p1 * (var1 + (mu1n - mu1) * (mu1n - mu1)) + q * (x - mu1n) * (x - mu1n)) / p1n;
    const double var2 = (var - p1n * var1n - p1n * (mu1n - mu) * (mu1n - mu) - p2 * (mu2 - mu) * (mu2 - mu)) / p2;
    const double j = 0.5 * (p1n * std::log(var1n) + p2 * std::log(var2)) -
                     (p1n * std::log(p1n) + p2 * std::log(p2));
    if (first || j < best_j) {
      best_j = j;
      best = k;
      first = false;
    }
    p1 = p1n;
    mu1 = mu1n;
    var1 = var1n;
  }
  *bin = best;
  return work.add(40.0 * m) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Between-class-variance (Otsu) threshold bin.
_mutil_errcode threshold_otsu(const _u32_mat* h, mutil_interrupt_context* ctx, int32_t* bin) {
  if (h->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  double n = 0, s1 = 0;
  int32_t m = 0, l = -1;
  for (int32_t k = 0; k < h->nrow; ++k) {
    if (h->data[k] == 0) continue;
    n += h->data[k];
    s1 += (k + 1.0) * h->data[k];
    ++m;
    l = k;
  }
  Work work(ctx);
  if (work.add(8.0 * h->nrow)) return MUTIL_ERR_INTERRUPT;
  if (m < 2) return MUTIL_ERR_ILLEGAL_VALUE;
  const double mu = s1 / n;
  double p1 = h->data[0] / n, mu1 = 1;
  const double d0 = mu1 - (mu - p1 * mu1) / (1 - p1);
  double best_score = p1 * (1 - p1) * d0 * d0;
  int32_t best = 0;
  for (int32_t k = 1; k < l; ++k) {
    if (h->data[k] == 0) continue;
    const double q = h->data[k] / n, p1n = p1 + q;
    const double mu1n = ((k + 1.0) * q + mu1 * p1) / p1n;
    const double p2 = 1 - p1n, mu2 = (mu - mu1n * p1n) / p2;
    const double score = p1n * p2 * (mu1n - mu2) * (mu1n - mu2);
    if (score > best_score) {
      best_score = score;
      best = k;
    }
    p1 = p1n;
    mu1 = mu1n;
  }
  *bin = best;
  return work.add(30.0 * l) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode threshold_auto(const mutil_matrix<T>* src, int nbins, int method,
                              mutil_interrupt_context* ctx, mutil_matrix<T>* dst, double* threshold) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = validate_all(src, dst)) return e;
  if (!same_shape(src, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!threshold) return MUTIL_ERR_NULL_POINTER;
  T lo, hi;
  range_of(src, &lo, &hi);
  if (!(lo < hi)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (nbins <= 0) nbins = sizeof(T) == 1 ? 256 : 100;
  TempMatrix hist;
  if (const _mutil_errcode e = matuniv_malloc(&hist.m, nbins, 1, MUTIL_UINT32)) return e;
  hist.owned = true;
  _univ_mat in{src->nrow, src->ncol, src->nelem, src->data, code_of<T>()};
  if (const _mutil_errcode e = matuniv_histogram(&in, double(lo), double(hi), 1, ctx, &hist.m))
    return e;
  int32_t t = 0;
  const auto* h = view<uint32_t>(&hist.m);
  if (const _mutil_errcode e = method == 1 ? threshold_otsu(h, ctx, &t) : threshold_min_error(h, ctx, &t))
    return e;
  double cut;
  if constexpr (std::is_integral_v<T>) {
    const int64_t product = (int64_t{hi} - int64_t{lo}) * (int64_t{t} + 1);
    cut = double(lo) + double(product) / nbins;
  } else {
    cut = lo + (hi - lo) * (t + 1.0) / nbins;
  }
  *threshold = cut;
  for (int32_t i = 0; i < src->nelem; ++i) dst->data[i] = double(src->data[i]) > cut ? T(1) : T(0);
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_map_invert(const _univ_mat* src, mutil_interrupt_context* ctx, _univ_mat* dst) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (src->type != dst->type) return MUTIL_ERR_ILLEGAL_TYPE;
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return invert(view<T>(src), ctx, view<T>(dst));
  };
  switch (src->type) {
    NUMLIB_POINT_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode imguniv_threshold_auto(const _univ_mat* src, int nbins, int method,
                                      mutil_interrupt_context* ctx, _univ_mat* dst, double* threshold) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (src->type != dst->type) return MUTIL_ERR_ILLEGAL_TYPE;
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return threshold_auto(view<T>(src), nbins, method, ctx, view<T>(dst), threshold);
  };
  switch (src->type) {
    NUMLIB_POINT_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_POINT_TYPED(P, M, T)                                                            \
  _mutil_errcode P##_map_invert(const M* src, mutil_interrupt_context* ctx, M* dst) {          \
    return invert(src, ctx, dst);                                                              \
  }                                                                                            \
  _mutil_errcode P##_threshold_auto(const M* src, int nbins, int method,                       \
                                    mutil_interrupt_context* ctx, M* dst, double* threshold) { \
    return threshold_auto(src, nbins, method, ctx, dst, threshold);                            \
  }
NUMLIB_POINT_TYPES(NUMLIB_POINT_TYPED)

}  // extern "C"
