// Orthonormal Hartley transform, DCT-II and its inverse of power-of-two lengths, in one and two
// dimensions. The Hartley transform is taken from the Fourier transform (real minus imaginary
// part); the cosine transforms reorder the samples around it.
#include <cmath>

#include "numlib/signal.h"
#include "sig_buffer.h"
#include "sig_fft.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

bool power_of_two(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Transforms of n doubles in place, with a work area of n complex values.
class Pow2 {
 public:
  _mutil_errcode make(int64_t n) {
    n_ = n;
    if (const _mutil_errcode e = z_.alloc(n)) return e;
    if (const _mutil_errcode e = v_.alloc(n)) return e;
    if (const _mutil_errcode e = t1_.alloc(n / 2 + 1)) return e;
    if (const _mutil_errcode e = t2_.alloc(n / 2 + 1)) return e;
    for (int64_t k = 0; k <= n / 2; ++k) {
      const double th = static_cast<double>(k) * PI / (2.0 * static_cast<double>(n));
      t1_[k] = (std::cos(th) - std::sin(th)) * 0.707106781186547;
      t2_[k] = (std::cos(th) + std::sin(th)) * 0.707106781186547;
    }
    return MUTIL_ERR_OK;
  }

  // H[k] = n^(-1/2) sum x[j] (cos + sin)(2 pi jk/n), from the Fourier transform of the real
  // data, which is taken as a complex transform of half the length (even samples as real
  // parts, odd ones as imaginary parts).
  _mutil_errcode hartley(double* x, Work& work) {
    if (n_ < 2) return MUTIL_ERR_OK;
    const double s = 1 / std::sqrt(static_cast<double>(n_));
    if (n_ == 2) {
      const double a = x[0], b = x[1];
      x[0] = (a + b) * s, x[1] = (a - b) * s;
      return MUTIL_ERR_OK;
    }
    const int64_t h = n_ / 2;
    for (int64_t k = 0; k < h; ++k) z_[k] = {x[2 * k], x[2 * k + 1]};
    if (const _mutil_errcode e = fft_blocks(z_.get(), h, h, -1, work)) return e;
    for (int64_t k = 0; k <= h / 2; ++k) {
      // X[k] and X[h - k] from Z[k] and Z[h - k].
      const int64_t j = (h - k) % h;
      const dcomplex a = z_[k], b = z_[j];
      for (int pass = 0; pass < 2; ++pass) {
        const int64_t kk = pass == 0 ? k : h - k;
        if (pass == 1 && (kk == k || kk == h)) continue;
        const dcomplex p = pass == 0 ? a : b, q = pass == 0 ? b : a;
        // E = (p + conj q)/2, O = (p - conj q)/(2i), X = E + w O with w = e^(-2 pi i kk/n).
        const double er = 0.5 * (p.re + q.re), ei = 0.5 * (p.im - q.im);
        const double orr = 0.5 * (p.im + q.im), oi = -0.5 * (p.re - q.re);
        const double ang = 2 * PI * static_cast<double>(kk) / static_cast<double>(n_);
        const double wr = std::cos(ang), wi = -std::sin(ang);
        const double xr = er + wr * orr - wi * oi, xi = ei + wr * oi + wi * orr;
        x[kk] = (xr - xi) * s;
        if (kk > 0) x[n_ - kk] = (xr + xi) * s;
      }
    }
    // X[h] = Z[0].re - Z[0].im (real).
    x[h] = (z_[0].re - z_[0].im) * s;
    return work.add(8.0 * n_) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

  _mutil_errcode dct(double* x, Work& work) {
    if (n_ < 2) return MUTIL_ERR_OK;
    const int64_t h = n_ / 2;
    for (int64_t k = 0; k < h; ++k) v_[k] = x[2 * k], v_[n_ - 1 - k] = x[2 * k + 1];
    if (const _mutil_errcode e = hartley(v_.get(), work)) return e;
    x[0] = v_[0];
    x[h] = v_[h];
    for (int64_t k = 1; k < h; ++k) {
      x[k] = v_[k] * t1_[k] + v_[n_ - k] * t2_[k];
      x[n_ - k] = v_[k] * t2_[k] - v_[n_ - k] * t1_[k];
    }
    return work.add(6.0 * n_) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

  _mutil_errcode idct(double* x, Work& work) {
    if (n_ < 2) return MUTIL_ERR_OK;
    const int64_t h = n_ / 2;
    v_[0] = x[0];
    v_[h] = x[h];
    for (int64_t k = 1; k < h; ++k) {
      v_[k] = x[k] * t1_[k] + x[n_ - k] * t2_[k];
      v_[n_ - k] = x[k] * t2_[k] - x[n_ - k] * t1_[k];
    }
    if (const _mutil_errcode e = hartley(v_.get(), work)) return e;
    for (int64_t k = 0; k < h; ++k) x[2 * k] = v_[k], x[n_ - 1 - 2 * k] = v_[h + k];
    return work.add(6.0 * n_) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

 private:
  int64_t n_ = 0;
  Buffer<dcomplex> z_;
  Buffer<double> v_, t1_, t2_;
};

enum Kind { HARTLEY, DCT, IDCT };

_mutil_errcode run(Pow2& p, Kind kind, double* x, Work& work) {
  switch (kind) {
    case HARTLEY: return p.hartley(x, work);
    case DCT: return p.dct(x, work);
    default: return p.idct(x, work);
  }
}

_mutil_errcode vector_transform(const _dbl_mat* in, Kind kind, mutil_interrupt_context* ctx,
                                _dbl_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (!is_vector(in) || !power_of_two(in->nelem)) return MUTIL_ERR_ILLEGAL_SIZE;
  Pow2 p;
  if (const _mutil_errcode e = p.make(in->nelem)) return e;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  Work work(ctx);
  return run(p, kind, out->data, work);
}

// Transforms every row of m in place.
_mutil_errcode rows(_dbl_mat* m, Kind kind, Work& work) {
  Pow2 p;
  if (const _mutil_errcode e = p.make(m->ncol)) return e;
  for (int64_t r = 0; r < m->nrow; ++r)
    if (const _mutil_errcode e = run(p, kind, m->data + r * m->ncol, work)) return e;
  return MUTIL_ERR_OK;
}

void transpose(const _dbl_mat* in, _dbl_mat* out) {
  for (int64_t r = 0; r < in->nrow; ++r)
    for (int64_t c = 0; c < in->ncol; ++c) at(out, c, r) = at(in, r, c);
}

_mutil_errcode transform_2d(const _dbl_mat* in, uint8_t inverse, mutil_interrupt_context* ctx,
                            _dbl_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (in->nelem == 1 && out->nelem == 1) {
    out->data[0] = in->data[0];
    return MUTIL_ERR_OK;
  }
  if (is_vector(in) || !same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!power_of_two(in->nrow) || !power_of_two(in->ncol)) return MUTIL_ERR_ILLEGAL_SIZE;
  OwnedMatrix<double> t;
  if (const _mutil_errcode e = t.alloc(in->ncol, in->nrow)) return e;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  Work work(ctx);
  const Kind kind = inverse ? IDCT : DCT;
  if (!inverse)
    if (const _mutil_errcode e = rows(out, kind, work)) return e;
  transpose(out, &t.m);
  if (const _mutil_errcode e = rows(&t.m, kind, work)) return e;
  transpose(&t.m, out);
  if (inverse) return rows(out, kind, work);
  return MUTIL_ERR_OK;
}

bool both_double(const _univ_mat* in, const _univ_mat* out) {
  return in->type == MUTIL_DOUBLE && out->type == MUTIL_DOUBLE;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode sigdbl_transform_hartley(const _dbl_mat* in, mutil_interrupt_context* ctx,
                                        _dbl_mat* out) {
  return vector_transform(in, HARTLEY, ctx, out);
}

_mutil_errcode sigdbl_transform_discrete_cosine_II_pow2(const _dbl_mat* in,
                                                        mutil_interrupt_context* ctx,
                                                        _dbl_mat* out) {
  return vector_transform(in, DCT, ctx, out);
}

_mutil_errcode sigdbl_transform_discrete_cosine_II_inverse_pow2(const _dbl_mat* in,
                                                                mutil_interrupt_context* ctx,
                                                                _dbl_mat* out) {
  return vector_transform(in, IDCT, ctx, out);
}

_mutil_errcode sigdbl_transform_discrete_cosine_II_2d_pow2(const _dbl_mat* in, uint8_t inverse,
                                                           mutil_interrupt_context* ctx,
                                                           _dbl_mat* out) {
  return transform_2d(in, inverse, ctx, out);
}

#define NUMLIB_UNIV(NAME)                                                                    \
  _mutil_errcode siguniv_##NAME(const _univ_mat* in, mutil_interrupt_context* ctx,           \
                                _univ_mat* out) {                                            \
    if (!in || !out) return MUTIL_ERR_NULL_POINTER;                                          \
    if (!both_double(in, out)) return MUTIL_ERR_ILLEGAL_TYPE;                                \
    return sigdbl_##NAME(view<double>(in), ctx, view<double>(out));                          \
  }
NUMLIB_UNIV(transform_hartley)
NUMLIB_UNIV(transform_discrete_cosine_II_pow2)
NUMLIB_UNIV(transform_discrete_cosine_II_inverse_pow2)
#undef NUMLIB_UNIV

_mutil_errcode siguniv_transform_discrete_cosine_II_2d_pow2(const _univ_mat* in,
                                                            uint8_t inverse,
                                                            mutil_interrupt_context* ctx,
                                                            _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (!both_double(in, out)) return MUTIL_ERR_ILLEGAL_TYPE;
  return transform_2d(view<double>(in), inverse, ctx, view<double>(out));
}

}  // extern "C"
