// Modulus maxima of a wavelet transform along each scale row.
#include <cmath>

#include "numlib/matrix.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

using namespace numlib;

extern "C" {

// The ends flag needs a neighbour inside the row: a one-column W with the flag set is refused.
_mutil_errcode wavuniv_transform_modulus_maxima(const _univ_mat* w, _univ_scalar tolerance,
                                                uint8_t ends, mutil_interrupt_context* ctx,
                                                _univ_mat* maxima) {
  if (const _mutil_errcode e = matuniv_validate(w)) return e;
  if (const _mutil_errcode e = matuniv_validate(maxima)) return e;
  if (w->type != MUTIL_DOUBLE || maxima->type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  if (w->nelem != maxima->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t S = w->nrow, N = w->ncol;
  if (ends && N < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const double tol = tolerance.value.dbl;
  const double* x = static_cast<const double*>(w->data);
  int32_t* out = static_cast<int32_t*>(maxima->data);
  Work work(ctx);
  for (int64_t s = 0; s < S; ++s) {
    const double* row = x + s * N;
    int32_t* mark = out + s * N;
    for (int64_t t = 0; t < N; ++t) {
      const double g = std::fabs(row[t]);
      bool is_max;
      if (t == 0 || t == N - 1) {
        is_max = ends && g > tol + std::fabs(row[t == 0 ? 1 : N - 2]);
      } else {
        is_max = g > tol + std::fabs(row[t - 1]) && g > tol + std::fabs(row[t + 1]);
      }
      mark[t] = is_max ? 1 : 0;
    }
    if (work.poll_with(3.0 * static_cast<double>(N))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"
