// The thermodynamic partition function over the maxima chains of a skeleton.
#include <cmath>

#include "numlib/matrix.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

using namespace numlib;

extern "C" {

// Column s of row j is Z(q_j, s) = sum over the chains with a point at scale row s of the
// chain's largest |W| at that row or a finer one, raised to q_j. The point list is the
// skeleton's (scale row, position); chain lengths and points are signed 32-bit, W, the
// exponents and the partition double.
_mutil_errcode wavuniv_thermodynamic_partition(const _univ_mat* w, const _univ_mat* points,
                                               const _univ_mat* lengths,
                                               const _univ_mat* exponents,
                                               mutil_interrupt_context* ctx,
                                               _univ_mat* partition) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{w, points, lengths, exponents, partition})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (partition->nrow != exponents->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  if (w->type != MUTIL_DOUBLE || exponents->type != MUTIL_DOUBLE ||
      partition->type != MUTIL_DOUBLE || points->type != MUTIL_SINT32 ||
      lengths->type != MUTIL_SINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (points->ncol != 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t* pts = static_cast<const int32_t*>(points->data);
  const int32_t* len = static_cast<const int32_t*>(lengths->data);
  const double* wv = static_cast<const double*>(w->data);
  const double* q = static_cast<const double*>(exponents->data);
  double* z = static_cast<double*>(partition->data);
  const int64_t Q = exponents->nelem, cols = partition->ncol;
  // Every chain's points must lie inside W and the partition's columns.
  int64_t total = 0;
  for (int64_t c = 0; c < lengths->nelem; ++c) {
    if (len[c] < 0) return MUTIL_ERR_ILLEGAL_VALUE;
    total += len[c];
  }
  if (total != points->nrow) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int64_t i = 0; i < points->nrow; ++i) {
    const int32_t s = pts[2 * i], x = pts[2 * i + 1];
    if (s < 0 || s >= w->nrow || x < 0 || x >= w->ncol || s >= cols) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  for (int64_t i = 0; i < partition->nelem; ++i) z[i] = 0;
  Work work(ctx);
  const double nchains = static_cast<double>(lengths->nelem);
  for (int64_t c = 0, first = 0; c < lengths->nelem; first += len[c], ++c) {
    // The chain's points ascend in scale row: the running maximum is the supremum over the
    // finer scales.
    double sup = 0;
    for (int64_t i = first; i < first + len[c]; ++i) {
      const int32_t s = pts[2 * i], x = pts[2 * i + 1];
      const double g = std::fabs(wv[int64_t{s} * w->ncol + x]);
      sup = g > sup ? g : sup;
      for (int64_t j = 0; j < Q; ++j) z[j * cols + s] += std::pow(sup, q[j]);
    }
    if (work.add(40.0 * static_cast<double>(c) * nchains)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"
