// The Fourier and cosine transforms of blocks and columns over the shared FFT core.
#include <cmath>

#include "platform/fft.h"
#include "sig_fft.h"

namespace numlib {
namespace {

// Work units of one transform of n values (about the operations it takes).
double fft_units(int64_t n) { return 5.0 * static_cast<double>(n) * std::ceil(std::log2(static_cast<double>(n) + 1)); }

}  // namespace

_mutil_errcode fft_columns(const _cpx_mat* in, _cpx_mat* out, int sign, Work& work) {
  const int64_t R = in->nrow, C = in->ncol;
  // Polled first: an interrupted call leaves out as it was.
  if (work.add(fft_units(R) * static_cast<double>(C))) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = 0; i < in->nelem; ++i) out->data[i] = in->data[i];
  if (R < 2) return MUTIL_ERR_OK;
  if (!ts::fft::complex_interleaved(&out->data[0].re, {R, C, C, 1}, sign)) return MUTIL_ERR_MEM_ALLOC;
  if (sign > 0) {
    const double scale = 1.0 / static_cast<double>(R);
    for (int64_t i = 0; i < in->nelem; ++i) out->data[i].re *= scale, out->data[i].im *= scale;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode dct_lines(double* data, const ts::fft::Lines& lines, bool inverse, Work& work) {
  const int64_t n = lines.n;
  if (n < 2) return MUTIL_ERR_OK;
  // Orthonormal: the core's DCT-II is twice the sum; its DCT-III doubles every term but the
  // first.
  const double first = 1 / std::sqrt(static_cast<double>(n));
  const double rest = 1 / std::sqrt(2.0 * static_cast<double>(n));
  auto scale = [&] {
    for (int64_t l = 0; l < lines.count; ++l) {
      double* x = data + l * lines.dist;
      x[0] *= inverse ? first : first / 2;
      for (int64_t k = 1; k < n; ++k) x[k * lines.stride] *= rest;
    }
  };
  if (inverse) scale();
  if (!ts::fft::real(data, lines, inverse ? ts::fft::RealKind::Dct3 : ts::fft::RealKind::Dct2))
    return MUTIL_ERR_MEM_ALLOC;
  if (!inverse) scale();
  return work.add((fft_units(n) + 2.0 * static_cast<double>(n)) * static_cast<double>(lines.count))
             ? MUTIL_ERR_INTERRUPT
             : MUTIL_ERR_OK;
}

_mutil_errcode dct_columns(_dbl_mat* m, Work& work) {
  return dct_lines(m->data, {m->nrow, m->ncol, m->ncol, 1}, false, work);
}

_mutil_errcode idct_columns(_dbl_mat* m, Work& work) {
  return dct_lines(m->data, {m->nrow, m->ncol, m->ncol, 1}, true, work);
}

_mutil_errcode hartley_line(double* x, int64_t n, Work& work) {
  if (n < 2) return MUTIL_ERR_OK;
  if (!ts::fft::real(x, ts::fft::line(n), ts::fft::RealKind::Hartley)) return MUTIL_ERR_MEM_ALLOC;
  const double s = 1 / std::sqrt(static_cast<double>(n));
  for (int64_t k = 0; k < n; ++k) x[k] *= s;
  return work.add(fft_units(n)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace numlib
