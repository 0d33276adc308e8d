// Fourier transform of every column of any length, and the orthonormal DCT-II and its inverse
// of every column in one and two dimensions.

#include "numlib/signal.h"
#include "sig_buffer.h"
#include "sig_fft.h"

namespace numlib {
namespace {

using ColumnTransform = _mutil_errcode (*)(_dbl_mat*, Work&);

// The one-dimensional routines: a one-row matrix is one sequence.
template <ColumnTransform f>
_mutil_errcode dct_1d(const _dbl_mat* in, mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  if (in->nelem == 1) return MUTIL_ERR_OK;
  Work work(ctx);
  _dbl_mat view = *out;
  if (view.nrow == 1) view.nrow = view.ncol, view.ncol = 1;
  return f(&view, work);
}

}  // namespace

_mutil_errcode dct_2d(const _dbl_mat* in, uint8_t inverse, mutil_interrupt_context* ctx,
                      _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (is_vector(in)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  Work work(ctx);
  const int64_t R = in->nrow, C = in->ncol;
  if (const _mutil_errcode e = dct_lines(out->data, {C, 1, R, C}, inverse != 0, work)) return e;
  return dct_lines(out->data, {R, C, C, 1}, inverse != 0, work);
}

}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode sigcpx_transform_discrete_fourier(const _cpx_mat* in, uint8_t inverse,
                                                 mutil_interrupt_context* ctx, _cpx_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  Work work(ctx);
  return fft_columns(in, out, inverse == 1 ? 1 : -1, work);
}

_mutil_errcode sigdbl_transform_discrete_fourier(const _dbl_mat* in, uint8_t inverse,
                                                 mutil_interrupt_context* ctx, _cpx_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  OwnedMatrix<dcomplex> t;
  if (const _mutil_errcode e = t.alloc(in->nrow, in->ncol)) return e;
  for (int64_t i = 0; i < in->nelem; ++i) t.m.data[i] = {in->data[i], 0};
  return sigcpx_transform_discrete_fourier(&t.m, inverse, ctx, out);
}

_mutil_errcode siguniv_transform_discrete_fourier(const _univ_mat* in, uint8_t inverse,
                                                  mutil_interrupt_context* ctx,
                                                  _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (in->type == MUTIL_DOUBLE)
    return sigdbl_transform_discrete_fourier(view<double>(in), inverse, ctx, view<dcomplex>(out));
  if (in->type == MUTIL_DCOMPLEX)
    return sigcpx_transform_discrete_fourier(view<dcomplex>(in), inverse, ctx,
                                             view<dcomplex>(out));
  return MUTIL_ERR_ILLEGAL_TYPE;
}

NUMLIB_DOUBLE_ENTRY_1(sig, transform_discrete_cosine_II, dct_1d<dct_columns>)
NUMLIB_DOUBLE_ENTRY_1(sig, transform_discrete_cosine_II_inverse, dct_1d<idct_columns>)
NUMLIB_DOUBLE_ENTRY_WITH(sig, transform_discrete_cosine_II_2d, uint8_t, dct_2d)

}  // extern "C"
