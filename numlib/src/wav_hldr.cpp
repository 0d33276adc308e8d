// The singularity spectrum: the Legendre transform of the scaling exponents tau(q).
#include <algorithm>

#include "numlib/matrix.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

using namespace numlib;

extern "C" {

_mutil_errcode wavuniv_spectrum_holder(const _univ_mat* q, const _univ_mat* tau,
                                       mutil_interrupt_context* ctx, _univ_mat* alpha,
                                       _univ_mat* f) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{q, tau, alpha, f})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  const int64_t n = tau->nelem;
  if (q->nelem != n) return MUTIL_ERR_ILLEGAL_SIZE;
  if (alpha->nelem != f->nelem || n != int64_t{alpha->nelem} + 1) return MUTIL_ERR_ILLEGAL_SIZE;
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{q, tau, alpha, f})
    if (m->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  const double* qv = static_cast<const double*>(q->data);
  const double* tv = static_cast<const double*>(tau->data);
  double* a = static_cast<double*>(alpha->data);
  double* fv = static_cast<double*>(f->data);
  for (int64_t i = 0; i + 1 < n; ++i) {
    const double d = qv[i + 1] - qv[i];
    if (d == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
    a[i] = (tv[i + 1] - tv[i]) / d;
    fv[i] = a[i] * qv[i] - tv[i];
  }
  Work work(ctx);
  if (work.add(10.0 * static_cast<double>(n))) return MUTIL_ERR_INTERRUPT;
  // Pairs in increasing alpha; equal alphas keep their order.
  const int64_t m = n - 1;
  Buffer<int64_t> index;
  Buffer<double> sa, sf;
  if (const _mutil_errcode e = index.alloc(m)) return e;
  if (const _mutil_errcode e = sa.alloc(m)) return e;
  if (const _mutil_errcode e = sf.alloc(m)) return e;
  for (int64_t i = 0; i < m; ++i) index[i] = i;
  std::stable_sort(index.get(), index.get() + m, [&](int64_t x, int64_t y) { return a[x] < a[y]; });
  for (int64_t i = 0; i < m; ++i) sa[i] = a[index[i]], sf[i] = fv[index[i]];
  for (int64_t i = 0; i < m; ++i) a[i] = sa[i], fv[i] = sf[i];
  return MUTIL_ERR_OK;
}

}  // extern "C"
