// Raw, central and normalised moments of a double image and Hu's seven invariants.
#include <cmath>

#include "img_hu.h"
#include "numlib/image_shapes.h"
#include "typed.h"

namespace numlib {
namespace {

double power(double base, int32_t e) { return e == 0 ? 1.0 : std::pow(base, e); }

// Sum of (row - r0)^p (col - c0)^q f over the image.
_mutil_errcode moment_about(const _dbl_mat* image, int32_t p, int32_t q, double r0, double c0,
                            mutil_interrupt_context* ctx, double* out) {
  Work work(ctx);
  double sum = 0;
  for (int64_t r = 0; r < image->nrow; ++r) {
    const double rp = power(r - r0, p);
    const double* row = image->data + r * image->ncol;
    for (int64_t c = 0; c < image->ncol; ++c) sum += rp * power(c - c0, q) * row[c];
    if (work.add(10.0 * image->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  *out = sum;
  return MUTIL_ERR_OK;
}

_mutil_errcode raw(const _dbl_mat* image, int32_t p, int32_t q, mutil_interrupt_context* ctx,
                   double* out) {
  if (const _mutil_errcode e = validate(image)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (p < 0 || q < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  return moment_about(image, p, q, 0, 0, ctx, out);
}

_mutil_errcode central(const _dbl_mat* image, int32_t p, int32_t q, mutil_interrupt_context* ctx,
                       double* out) {
  if (p < 0 || q < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (p == 0 && q == 0) return raw(image, 0, 0, ctx, out);
  double m00 = 0, m10 = 0, m01 = 0;
  if (const _mutil_errcode e = raw(image, 0, 0, ctx, &m00)) return e;
  if (const _mutil_errcode e = raw(image, 1, 0, ctx, &m10)) return e;
  if (const _mutil_errcode e = raw(image, 0, 1, ctx, &m01)) return e;
  if (m00 == 0 || std::isnan(m00)) return MUTIL_ERR_DIVIDE_BY_ZERO;
  return moment_about(image, p, q, m10 / m00, m01 / m00, ctx, out);
}

_mutil_errcode normalized(const _dbl_mat* image, int32_t p, int32_t q,
                          mutil_interrupt_context* ctx, double* out) {
  double mu = 0, mu00 = 0;
  if (const _mutil_errcode e = central(image, p, q, ctx, &mu)) return e;
  if (const _mutil_errcode e = central(image, 0, 0, ctx, &mu00)) return e;
  if (mu00 == 0 || std::isnan(mu00)) return MUTIL_ERR_ILLEGAL_VALUE;
  *out = mu / std::pow(std::fabs(mu00), (p + q + 2) / 2.0);
  return MUTIL_ERR_OK;
}

_mutil_errcode invariants(const _dbl_mat* image, mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(image, out)) return e;
  if (out->nelem != 7) return MUTIL_ERR_ILLEGAL_SIZE;
  static const int ORDER[7][2] = {{2, 0}, {0, 2}, {1, 1}, {3, 0}, {0, 3}, {2, 1}, {1, 2}};
  double eta[4][4] = {};
  for (const auto& pq : ORDER)
    if (const _mutil_errcode e = normalized(image, pq[0], pq[1], ctx, &eta[pq[0]][pq[1]]))
      return e;
  double phi[7];
  hu_invariants(eta, phi);
  double mu00 = 0;
  if (const _mutil_errcode e = central(image, 0, 0, ctx, &mu00)) return e;
  if (mu00 < 0) {
    phi[2] = -phi[2];
    phi[3] = -phi[3];
    phi[5] = -phi[5];
  }
  for (int i = 0; i < 7; ++i) out->data[i] = phi[i];
  return MUTIL_ERR_OK;
}

const _dbl_mat* as_double(const _univ_mat* m) { return view<double>(m); }

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgdbl_moment(const _dbl_mat* image, int32_t p, int32_t q,
                             mutil_interrupt_context* ctx, double* out) {
  return raw(image, p, q, ctx, out);
}
_mutil_errcode imgdbl_moment_central(const _dbl_mat* image, int32_t p, int32_t q,
                                     mutil_interrupt_context* ctx, double* out) {
  return central(image, p, q, ctx, out);
}
_mutil_errcode imgdbl_moment_normalized(const _dbl_mat* image, int32_t p, int32_t q,
                                        mutil_interrupt_context* ctx, double* out) {
  return normalized(image, p, q, ctx, out);
}
NUMLIB_ENTRY_1(imgdbl, moment_invariant, _dbl_mat, invariants)

#define NUMLIB_UNIV_MOMENT(NAME, BODY)                                                         \
  _mutil_errcode imguniv_##NAME(const _univ_mat* image, int32_t p, int32_t q,                  \
                                mutil_interrupt_context* ctx, double* out) {                   \
    if (const _mutil_errcode e = require_doubles(image)) return e;                             \
    return BODY(as_double(image), p, q, ctx, out);                                             \
  }
NUMLIB_UNIV_MOMENT(moment, raw)
NUMLIB_UNIV_MOMENT(moment_central, central)
NUMLIB_UNIV_MOMENT(moment_normalized, normalized)
#undef NUMLIB_UNIV_MOMENT

_mutil_errcode imguniv_moment_invariant(const _univ_mat* image, mutil_interrupt_context* ctx,
                                        _univ_mat* out) {
  if (const _mutil_errcode e = require_doubles(image, out)) return e;
  return invariants(as_double(image), ctx, view<double>(out));
}

}  // extern "C"
