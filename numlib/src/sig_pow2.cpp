// Orthonormal Hartley transform, DCT-II and its inverse of power-of-two lengths, in one and two
// dimensions, over the shared transforms.
#include "numlib/signal.h"
#include "sig_buffer.h"
#include "sig_fft.h"

namespace numlib {
namespace {

bool power_of_two(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

enum Kind { HARTLEY, DCT, IDCT };

template <Kind kind>
_mutil_errcode vector_transform(const _dbl_mat* in, mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (!is_vector(in) || !power_of_two(in->nelem)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  Work work(ctx);
  if (kind == HARTLEY) return hartley_line(out->data, in->nelem, work);
  return dct_lines(out->data, ts::fft::line(in->nelem), kind == IDCT, work);
}

_mutil_errcode transform_2d(const _dbl_mat* in, uint8_t inverse, mutil_interrupt_context* ctx,
                            _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->nelem == 1 && out->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (is_vector(in) || !same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!power_of_two(in->nrow) || !power_of_two(in->ncol)) return MUTIL_ERR_ILLEGAL_SIZE;
  return dct_2d(in, inverse, ctx, out);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

NUMLIB_DOUBLE_ENTRY_1(sig, transform_hartley, vector_transform<HARTLEY>)
NUMLIB_DOUBLE_ENTRY_1(sig, transform_discrete_cosine_II_pow2, vector_transform<DCT>)
NUMLIB_DOUBLE_ENTRY_1(sig, transform_discrete_cosine_II_inverse_pow2, vector_transform<IDCT>)
NUMLIB_DOUBLE_ENTRY_WITH(sig, transform_discrete_cosine_II_2d_pow2, uint8_t, transform_2d)

}  // extern "C"
