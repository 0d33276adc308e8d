// Bilinear warps from eight coefficients or from four tie-point pairs.
#include "img_bilinear.h"
#include "img_support.h"
#include "numlib/image_geometry.h"
#include "numlib/linear.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

_mutil_errcode warp(const _dbl_mat* image, const _dbl_mat* P, mutil_interrupt_context* ctx,
                    _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(image, P, out)) return e;
  if (out->data == image->data || out->data == P->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (!same_shape(image, out) || P->nrow != 4 || P->ncol != 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const double* p = P->data;
  const int64_t R = image->nrow, C = image->ncol;
  Work work(ctx);
  for (int64_t i = 0; i < R; ++i) {
    for (int64_t j = 0; j < C; ++j) {
      const double u = p[0] * i + p[2] * j + p[4] * i * j + p[6];
      const double v = p[1] * i + p[3] * j + p[5] * i * j + p[7];
      out->data[i * C + j] =
          bilinear(R, C, u, v, [&](int64_t r, int64_t c) { return image->data[r * C + c]; });
    }
    if (work.add(100.0 * C)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode warp_tiepoint(const _dbl_mat* image, const _dbl_mat* ties,
                             mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate(ties)) return e;
  if (ties->nrow != 8 || ties->ncol != 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const double* t = ties->data;
  double a[16], lu[16], rhs[4], sol[4], P[8];
  for (int k = 0; k < 4; ++k) {
    a[4 * k] = t[2 * k];
    a[4 * k + 1] = t[2 * k + 1];
    a[4 * k + 2] = t[2 * k] * t[2 * k + 1];
    a[4 * k + 3] = 1;
  }
  int32_t pivots[4];
  _dbl_mat A{4, 4, 16, a}, LU{4, 4, 16, lu}, B{4, 1, 4, rhs}, X{4, 1, 4, sol};
  _s32_mat pv{4, 1, 4, pivots};
  if (const _mutil_errcode e = matdbl_lu_decomposition(&A, ctx, &pv, &LU)) return e;
  for (int col = 0; col < 2; ++col) {
    for (int k = 0; k < 4; ++k) rhs[k] = t[2 * (4 + k) + col];
    if (const _mutil_errcode e = matdbl_lu_solve(&LU, &B, &pv, ctx, &X)) return e;
    for (int k = 0; k < 4; ++k) P[2 * k + col] = sol[k];
  }
  _dbl_mat params{4, 2, 8, P};
  return warp(image, &params, ctx, out);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

NUMLIB_DOUBLE_ENTRY_2(img, warp_parameter, warp)
NUMLIB_DOUBLE_ENTRY_2(img, warp_tiepoint, warp_tiepoint)

}  // extern "C"
