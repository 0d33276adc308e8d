// Principal-component images scaled to a display range, and linear spectral unmixing with
// non-negative abundances.
#include <algorithm>
#include <cmath>
#include <limits>

#include "img_bands.h"
#include "numlib/components.h"
#include "numlib/image_classify.h"
#include "numlib/linear.h"
#include "numlib/matrix.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

// Component k scaled to [0, top] and rounded into dst (10 outside dst's range).
_mutil_errcode store_scaled(const _univ_mat& component, double top, _univ_mat* dst) {
  const double* v = static_cast<const double*>(component.data);
  double lo = v[0], hi = v[0];
  for (int32_t i = 1; i < component.nelem; ++i) {
    lo = std::min(lo, v[i]);
    hi = std::max(hi, v[i]);
  }
  return dispatch_real(dst->type, [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    T* out = static_cast<T*>(dst->data);
    for (int32_t i = 0; i < component.nelem; ++i) {
      const double x = hi > lo ? (v[i] - lo) * top / (hi - lo) : 0.0;
      if constexpr (std::is_integral_v<T>) {
        const double r = std::floor(x + 0.5);
        if (!(r >= double(std::numeric_limits<T>::lowest()) && r <= double(std::numeric_limits<T>::max())))
          return MUTIL_ERR_OVERFLOW;
        out[i] = static_cast<T>(r);
      } else {
        out[i] = static_cast<T>(x);
      }
    }
    return MUTIL_ERR_OK;
  });
}

// A one-dimensional set of n double images freed with its scope.
struct WorkSet {
  ~WorkSet() {
    if (set.mats) matset_free_matrices(&set);
    matset_free(&set);
  }
  _mat_set set{};
};

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgset_principal_components_analysis(const _mat_set* src, double max_value,
                                                    mutil_interrupt_context* ctx, _mat_set* dst) {
  if (const _mutil_errcode e = matset_verify_allsame(src)) return e;
  if (const _mutil_errcode e = matset_verify_aresame(src, dst)) return e;
  if (!(max_value >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  WorkSet work;
  if (const _mutil_errcode e = matset_malloc(&work.set, 1, &src->nmat)) return e;
  if (const _mutil_errcode e =
          matset_malloc_matrices(&work.set, src->mats[0].nrow, src->mats[0].ncol, MUTIL_DOUBLE))
    return e;
  if (const _mutil_errcode e = matset_principal_components_analysis(src, ctx, &work.set)) return e;
  for (int32_t k = 0; k < src->nmat; ++k)
    if (const _mutil_errcode e = store_scaled(work.set.mats[k], max_value, &dst->mats[k])) return e;
  return MUTIL_ERR_OK;
}

_mutil_errcode imgset_spectral_mixture_analysis(const _mat_set* bands, const _univ_mat* endmembers,
                                                double weight, mutil_interrupt_context* ctx,
                                                _mat_set* abundances) {
  if (const _mutil_errcode e = matset_verify_allsame(bands)) return e;
  const int32_t type = bands->mats[0].type;
  if (type == MUTIL_DCOMPLEX || type == MUTIL_SINT8) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matset_verify_allsame(abundances)) return e;
  if (const _mutil_errcode e = matuniv_validate(endmembers)) return e;
  const int32_t nb = bands->nmat, members = abundances->nmat;
  if (bands->ndim != 1 || endmembers->ncol != nb || endmembers->nrow != members || members > nb)
    return MUTIL_ERR_ILLEGAL_SIZE;
  // Abundances are images of the bands' shape.
  if (abundances->mats[0].nrow != bands->mats[0].nrow || abundances->mats[0].ncol != bands->mats[0].ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (abundances->mats[0].type != MUTIL_DOUBLE || endmembers->type != type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (weight == 0 || std::isnan(weight)) return MUTIL_ERR_ILLEGAL_VALUE;
  OwnedMatrix<double> a, y, x;
  if (const _mutil_errcode e = a.alloc(nb + 1, members)) return e;
  if (const _mutil_errcode e = y.alloc(nb + 1, 1)) return e;
  if (const _mutil_errcode e = x.alloc(members, 1)) return e;
  for (int32_t m = 0; m < members; ++m) {
    for (int32_t i = 0; i < nb; ++i) a.at(i, m) = band_value(*endmembers, int64_t{m} * nb + i);
    a.at(nb, m) = weight;
  }
  y.m.data[nb] = weight;
  for (int32_t p = 0; p < bands->mats[0].nelem; ++p) {
    for (int32_t i = 0; i < nb; ++i) y.m.data[i] = band_value(bands->mats[i], p);
    if (const _mutil_errcode e = matdbl_non_negative_least_squares(&a.m, &y.m, ctx, &x.m)) return e;
    for (int32_t m = 0; m < members; ++m) static_cast<double*>(abundances->mats[m].data)[p] = x.m.data[m];
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"
