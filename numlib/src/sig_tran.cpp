// Fourier transform of every column of any length, and the orthonormal DCT-II and its inverse
// of every column in one and two dimensions.
#include <cmath>

#include "numlib/signal.h"
#include "sig_buffer.h"
#include "sig_fft.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

// Gathers every column of an N x M double matrix into blocks of len complex values (the data
// as real parts, zeros after), transforms them forward and returns the blocks.
_mutil_errcode column_spectra(const _dbl_mat* m, int64_t len, const double* first_scale,
                              Work& work, Buffer<dcomplex>& blocks) {
  const int64_t N = m->nrow, M = m->ncol;
  if (const _mutil_errcode e = blocks.fill(len * M, dcomplex{0, 0})) return e;
  for (int64_t c = 0; c < M; ++c) {
    for (int64_t r = 0; r < N; ++r) {
      double v = at(m, r, c);
      if (first_scale) v *= r == 0 ? first_scale[0] : first_scale[1];
      blocks[c * len + r].re = v;
    }
  }
  if (work.add(4.0 * N * M)) return MUTIL_ERR_INTERRUPT;
  return fft_blocks(blocks.get(), len * M, len, -1, work);
}

// Transposes a double matrix into out (out has the swapped shape).
void transpose(const _dbl_mat* in, _dbl_mat* out) {
  for (int64_t r = 0; r < in->nrow; ++r)
    for (int64_t c = 0; c < in->ncol; ++c) at(out, c, r) = at(in, r, c);
}

using ColumnTransform = _mutil_errcode (*)(_dbl_mat*, Work&);

// The one-dimensional routines: a one-row matrix is one sequence.
_mutil_errcode dct_1d(const _dbl_mat* in, mutil_interrupt_context* ctx, _dbl_mat* out,
                      ColumnTransform f) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  if (in->nelem == 1) return MUTIL_ERR_OK;
  Work work(ctx);
  _dbl_mat view = *out;
  if (view.nrow == 1) view.nrow = view.ncol, view.ncol = 1;
  return f(&view, work);
}

_mutil_errcode dct_2d(const _dbl_mat* in, uint8_t inverse, mutil_interrupt_context* ctx,
                      _dbl_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (is_vector(in)) return MUTIL_ERR_ILLEGAL_SIZE;
  OwnedMatrix<double> t;
  if (const _mutil_errcode e = t.alloc(in->ncol, in->nrow)) return e;
  Work work(ctx);
  const ColumnTransform f = inverse ? idct_columns : dct_columns;
  if (!inverse) {
    transpose(in, &t.m);
    if (const _mutil_errcode e = f(&t.m, work)) return e;
    transpose(&t.m, out);
    return f(out, work);
  }
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  if (const _mutil_errcode e = f(out, work)) return e;
  transpose(out, &t.m);
  if (const _mutil_errcode e = f(&t.m, work)) return e;
  transpose(&t.m, out);
  return MUTIL_ERR_OK;
}

bool both_double(const _univ_mat* in, const _univ_mat* out) {
  return in->type == MUTIL_DOUBLE && out->type == MUTIL_DOUBLE;
}

}  // namespace

_mutil_errcode dct_columns(_dbl_mat* m, Work& work) {
  const int64_t N = m->nrow, M = m->ncol, len = 2 * N;
  Buffer<dcomplex> blocks;
  if (const _mutil_errcode e = column_spectra(m, len, nullptr, work, blocks)) return e;
  const double s0 = 1 / std::sqrt(static_cast<double>(N));
  const double sk = s0 * 1.414213562373095;
  for (int64_t c = 0; c < M; ++c) {
    const dcomplex* f = blocks.get() + c * len;
    for (int64_t k = 0; k < N; ++k) {
      const double th = static_cast<double>(k) * PI / static_cast<double>(len);
      at(m, k, c) = (k == 0 ? s0 : sk) * (std::cos(th) * f[k].re + std::sin(th) * f[k].im);
    }
    if (work.add(10.0 * N)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode idct_columns(_dbl_mat* m, Work& work) {
  const int64_t N = m->nrow, M = m->ncol, len = 4 * N;
  const double scale[2] = {0.5, 0.7071067811865476};
  Buffer<dcomplex> blocks;
  if (const _mutil_errcode e = column_spectra(m, len, scale, work, blocks)) return e;
  const double s = 2 / std::sqrt(static_cast<double>(N));
  for (int64_t c = 0; c < M; ++c) {
    const dcomplex* f = blocks.get() + c * len;
    for (int64_t j = 0; j < N; ++j) at(m, j, c) = s * f[2 * j + 1].re;
    if (work.add(4.0 * N)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode sigcpx_transform_discrete_fourier(const _cpx_mat* in, uint8_t inverse,
                                                 mutil_interrupt_context* ctx, _cpx_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t R = in->nrow, C = in->ncol;
  Buffer<dcomplex> t;
  if (const _mutil_errcode e = t.alloc(R * C)) return e;
  for (int64_t c = 0; c < C; ++c)
    for (int64_t r = 0; r < R; ++r) t[c * R + r] = at(in, r, c);
  Work work(ctx);
  if (const _mutil_errcode e = fft_blocks(t.get(), R * C, R, inverse == 1 ? 1 : -1, work))
    return e;
  for (int64_t c = 0; c < C; ++c)
    for (int64_t r = 0; r < R; ++r) at(out, r, c) = t[c * R + r];
  return MUTIL_ERR_OK;
}

_mutil_errcode sigdbl_transform_discrete_fourier(const _dbl_mat* in, uint8_t inverse,
                                                 mutil_interrupt_context* ctx, _cpx_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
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

_mutil_errcode sigdbl_transform_discrete_cosine_II(const _dbl_mat* in,
                                                   mutil_interrupt_context* ctx, _dbl_mat* out) {
  return dct_1d(in, ctx, out, dct_columns);
}

_mutil_errcode sigdbl_transform_discrete_cosine_II_inverse(const _dbl_mat* in,
                                                           mutil_interrupt_context* ctx,
                                                           _dbl_mat* out) {
  return dct_1d(in, ctx, out, idct_columns);
}

_mutil_errcode sigdbl_transform_discrete_cosine_II_2d(const _dbl_mat* in, uint8_t inverse,
                                                      mutil_interrupt_context* ctx,
                                                      _dbl_mat* out) {
  return dct_2d(in, inverse, ctx, out);
}

_mutil_errcode siguniv_transform_discrete_cosine_II(const _univ_mat* in,
                                                    mutil_interrupt_context* ctx,
                                                    _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (!both_double(in, out)) return MUTIL_ERR_ILLEGAL_TYPE;
  return sigdbl_transform_discrete_cosine_II(view<double>(in), ctx, view<double>(out));
}

_mutil_errcode siguniv_transform_discrete_cosine_II_inverse(const _univ_mat* in,
                                                            mutil_interrupt_context* ctx,
                                                            _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (!both_double(in, out)) return MUTIL_ERR_ILLEGAL_TYPE;
  return sigdbl_transform_discrete_cosine_II_inverse(view<double>(in), ctx, view<double>(out));
}

_mutil_errcode siguniv_transform_discrete_cosine_II_2d(const _univ_mat* in, uint8_t inverse,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (!both_double(in, out)) return MUTIL_ERR_ILLEGAL_TYPE;
  return dct_2d(view<double>(in), inverse, ctx, view<double>(out));
}

}  // extern "C"
