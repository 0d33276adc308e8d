// Median and quantiles by selection, equal-width histogram.
#include <cmath>

#include "assign_kernels.h"
#include "numlib/matrix.h"
#include "numlib/sort.h"
#include "typed.h"

namespace numlib {
namespace {

double element_as_double(const _univ_mat* m, int64_t k) {
  double out = 0;
  dispatch_real(m->type, [&](auto tag) {
    out = static_cast<double>(static_cast<const typename decltype(tag)::type*>(m->data)[k]);
    return MUTIL_ERR_OK;
  });
  return out;
}

template <class T>
_mutil_errcode histogram(const mutil_matrix<T>* data, double low, double high, uint8_t low_edge,
                         mutil_interrupt_context* ctx, _u32_mat* bins) {
  if (const _mutil_errcode e = validate_all(data, bins)) return e;
  if (bins->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  // Bounds that are not numbers are refused like a low bound that is not below the high one.
  if (!(low < high)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = assign_scalar(uint32_t{0}, ctx, bins)) return e;
  const int64_t nb = bins->nrow;
  const double scale = double(nb) / (high - low);
  for (int32_t k = 0; k < data->nelem; ++k) {
    const double x = static_cast<double>(data->data[k]);
    if (x == low) {
      if (low_edge) ++bins->data[0];
      continue;
    }
    if (!(x > low && x <= high)) continue;  // also passes NaNs over
    const double b = std::ceil((x - low) * scale) - 1;
    if (b < 0 || b >= double(nb)) continue;
    ++bins->data[static_cast<int64_t>(b)];
  }
  return Work(ctx).add(4.0 * data->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

// The mean of the order statistics floor(n / 2) and, for even n, the one before it: the usual
// median. NaNs sort last, so they count as the largest values.
_mutil_errcode matuniv_median(const _univ_mat* data, mutil_interrupt_context* ctx,
                              double* median) {
  if (const _mutil_errcode e = matuniv_validate(data)) return e;
  if (!median) return MUTIL_ERR_NULL_POINTER;
  const int32_t n = data->nelem;
  int32_t where[2] = {n / 2, n % 2 == 0 ? n / 2 - 1 : n / 2};
  _univ_mat positions{};
  matuniv_wrap_data(&positions, where, 2, 1, MUTIL_SINT32);
  _univ_mat index{};
  if (const _mutil_errcode e = matuniv_malloc(&index, data->nrow, data->ncol, MUTIL_SINT32))
    return e;
  const _mutil_errcode e = matuniv_sort_index_partial(data, &positions, ctx, &index);
  if (e == MUTIL_ERR_OK) {
    const auto* ix = static_cast<const int32_t*>(index.data);
    *median = (element_as_double(data, ix[where[0]]) + element_as_double(data, ix[where[1]])) * 0.5;
  }
  matuniv_free(&index);
  return e;
}

_mutil_errcode matuniv_quantiles(const _univ_mat* data, const _univ_mat* probabilities,
                                 mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(data)) return e;
  if (const _mutil_errcode e = matuniv_validate(probabilities)) return e;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  if (probabilities->type != MUTIL_DOUBLE || out->type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(probabilities, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t k = probabilities->nelem;
  const int64_t m = int64_t{data->nelem} - 1;
  const auto* p = static_cast<const double*>(probabilities->data);
  if (2 * k > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  _univ_mat positions{};
  if (const _mutil_errcode e = matuniv_malloc(&positions, static_cast<int32_t>(2 * k), 1, MUTIL_SINT32))
    return e;
  auto* pos = static_cast<int32_t*>(positions.data);
  for (int64_t j = 0; j < k; ++j) {
    if (!(p[j] >= 0 && p[j] <= 1)) {
      matuniv_free(&positions);
      return MUTIL_ERR_ILLEGAL_VALUE;
    }
    const int64_t lo = static_cast<int64_t>(std::floor(double(m) * p[j]));
    pos[2 * j] = static_cast<int32_t>(std::min(lo, m));
    pos[2 * j + 1] = static_cast<int32_t>(std::min(lo + 1, m));
  }
  _univ_mat index{};
  _mutil_errcode e = matuniv_malloc(&index, data->nrow, data->ncol, MUTIL_SINT32);
  if (e == MUTIL_ERR_OK) e = matuniv_sort_index_partial(data, &positions, ctx, &index);
  if (e == MUTIL_ERR_OK) {
    const auto* ix = static_cast<const int32_t*>(index.data);
    auto* q = static_cast<double*>(out->data);
    for (int64_t j = 0; j < k; ++j) {
      const double x_lo = element_as_double(data, ix[pos[2 * j]]);
      const double x_hi = element_as_double(data, ix[pos[2 * j + 1]]);
      const double t = double(m) * p[j] - std::floor(double(m) * p[j]);
      q[j] = x_lo * (1 - t) + t * x_hi;
    }
  }
  matuniv_free(&index);
  matuniv_free(&positions);
  if (e) return e;
  return Work(ctx).add(12.0 * double(k)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode matuniv_histogram(const _univ_mat* data, double low, double high, uint8_t low_edge,
                                 mutil_interrupt_context* ctx, _univ_mat* bins) {
  if (!data || !bins) return MUTIL_ERR_NULL_POINTER;
  if (bins->type != MUTIL_UINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  auto* b = view<uint32_t>(bins);
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return histogram(view<T>(data), low, high, low_edge, ctx, b);
  };
  switch (data->type) {
    NUMLIB_IMAGE_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_HISTOGRAM(P, M, T)                                                            \
  _mutil_errcode P##_histogram(const M* data, double low, double high, uint8_t low_edge,     \
                               mutil_interrupt_context* ctx, _u32_mat* bins) {               \
    return histogram(data, low, high, low_edge, ctx, bins);                                  \
  }
NUMLIB_IMAGE_TYPES_OF(NUMLIB_HISTOGRAM, mat)

}  // extern "C"
