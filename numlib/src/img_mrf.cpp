// Gaussian classification of multi-band image sequences: class statistics, Mahalanobis
// distance images, Markov random field relabelling and rejection by distance.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "img_bands.h"
#include "numlib/image_classify.h"
#include "numlib/linear.h"
#include "numlib/matrix.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

double* dbl(const _univ_mat& m) { return static_cast<double*>(m.data); }
int32_t* s32(const _univ_mat& m) { return static_cast<int32_t*>(m.data); }

bool same_shape_as(const _univ_mat& a, const _univ_mat& b) { return a.nrow == b.nrow && a.ncol == b.ncol; }

_mutil_errcode check_stats_set(const _mat_set* stats, int32_t nb) {
  if (stats->ndim != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  if (stats->mats[0].nrow != nb + 1 || stats->mats[0].ncol != nb) return MUTIL_ERR_ILLEGAL_SIZE;
  return MUTIL_ERR_OK;
}

_mutil_errcode statistics(const _mat_set* images, const _mat_set* labels, const _mat_set* prev,
                          const _univ_mat* use, const _univ_mat* prev_counts,
                          mutil_interrupt_context* ctx, _univ_mat* counts, _mat_set* stats) {
  if (const _mutil_errcode e = matset_verify_allsame(images)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(labels)) return e;
  if (prev)
    if (const _mutil_errcode e = matset_verify_allsame(prev)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(stats)) return e;
  if (const _mutil_errcode e = matuniv_validate(use)) return e;
  if (prev)
    if (const _mutil_errcode e = matuniv_validate(prev_counts)) return e;
  if (const _mutil_errcode e = matuniv_validate(counts)) return e;
  if ((prev && (prev_counts->data == counts->data || prev == stats || prev->mats == stats->mats)))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (images->ndim != 2 || labels->ndim != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t npos = images->dims[0], nb = images->dims[1], c_count = stats->nmat;
  const _univ_mat& band0 = images->mats[0];
  if (labels->nmat != npos || !same_shape_as(labels->mats[0], band0) || use->nelem != npos)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = check_stats_set(stats, nb)) return e;
  // Previous statistics must cover every class.
  if (prev && (prev->nmat < c_count || check_stats_set(prev, nb) != MUTIL_ERR_OK))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (counts->nelem != c_count || (prev && prev_counts->nelem < c_count)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (labels->mats[0].type != MUTIL_SINT32 || stats->mats[0].type != MUTIL_DOUBLE ||
      (prev && prev->mats[0].type != MUTIL_DOUBLE))
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = check_int32(use)) return e;
  if (const _mutil_errcode e = check_int32(counts)) return e;
  if (prev)
    if (const _mutil_errcode e = check_int32(prev_counts)) return e;
  if (images->mats[0].type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;

  int32_t* n_of = s32(*counts);
  std::fill(n_of, n_of + c_count, 0);
  for (int32_t c = 0; c < c_count; ++c)
    std::fill(dbl(stats->mats[c]), dbl(stats->mats[c]) + stats->mats[c].nelem, 0.0);
  const int32_t npix = band0.nelem;
  Buffer<double> x;
  if (const _mutil_errcode e = x.alloc(nb)) return e;
  Work work(ctx);
  for (int32_t t = 0; t < npos; ++t) {
    if (s32(*use)[t] == 0) continue;
    const int32_t* lab = s32(labels->mats[t]);
    for (int32_t p = 0; p < npix; ++p) {
      const int32_t l = lab[p];
      if (l >= c_count) return MUTIL_ERR_ILLEGAL_VALUE;
      if (l < 0) continue;
      ++n_of[l];
      double* s = dbl(stats->mats[l]);
      for (int32_t k = 0; k < nb; ++k) x[k] = band_value(images->mats[int64_t{t} * nb + k], p);
      for (int32_t k = 0; k < nb; ++k) {
        s[k] += x[k];
        for (int32_t kk = 0; kk <= k; ++kk) s[(k + 1) * nb + kk] += x[k] * x[kk];
      }
    }
    if (work.add(4.0 * nb * nb * npix)) return MUTIL_ERR_INTERRUPT;
  }
  for (int32_t c = 0; c < c_count; ++c) {
    const double cp = prev ? double(s32(*prev_counts)[c]) : 0;
    const double n = n_of[c] + cp;
    if (n == 0) continue;
    double* s = dbl(stats->mats[c]);
    const double* pm = prev ? dbl(prev->mats[c]) : nullptr;
    for (int32_t i = 0; i < nb; ++i) s[i] = (s[i] + (pm ? cp * pm[i] : 0)) / n;
    for (int32_t i = 0; i < nb; ++i)
      for (int32_t kk = 0; kk <= i; ++kk) {
        double v = s[(i + 1) * nb + kk];
        if (pm && cp != 0) v += (cp - 1) * pm[(i + 1) * nb + kk] + cp * pm[i] * pm[kk];
        v -= n * s[i] * s[kk];
        if (n > 1) v /= n - 1;
        s[(i + 1) * nb + kk] = v;
        s[(kk + 1) * nb + i] = v;
      }
    n_of[c] = static_cast<int32_t>(n);
    if (work.add(10.0 * nb * nb)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

// The matrix the distances use in place of the inverse covariance of one class.
_mutil_errcode inverse_covariance(const _univ_mat& stats, int32_t nb, mutil_interrupt_context* ctx,
                                  _dbl_mat* out) {
  const double* cov = dbl(stats) + nb;
  double total = 0;
  for (int32_t i = 0; i < nb * nb; ++i) total += std::fabs(cov[i]);
  if (total < 1e-9) {
    std::memcpy(out->data, cov, sizeof(double) * size_t(nb) * size_t(nb));
    for (int32_t i = 0; i < nb; ++i) out->data[i * nb + i] = 1e37;
    return MUTIL_ERR_OK;
  }
  if (nb == 1) {
    out->data[0] = 1 / cov[0];
    return MUTIL_ERR_OK;
  }
  _dbl_mat in{nb, nb, nb * nb, const_cast<double*>(cov)};
  return matdbl_inverse(&in, ctx, out);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgset_classify_gaussian_estimate(const _mat_set* images, const _mat_set* labels,
                                                 const _univ_mat* use, mutil_interrupt_context* ctx,
                                                 _univ_mat* counts, _mat_set* stats) {
  return statistics(images, labels, nullptr, use, nullptr, ctx, counts, stats);
}

_mutil_errcode imgset_classify_gaussian_update(const _mat_set* images, const _mat_set* labels,
                                               const _mat_set* prev_stats, const _univ_mat* use,
                                               const _univ_mat* prev_counts,
                                               mutil_interrupt_context* ctx, _univ_mat* counts,
                                               _mat_set* stats) {
  return statistics(images, labels, prev_stats, use, prev_counts, ctx, counts, stats);
}

_mutil_errcode imgset_classify_gaussian_distance(const _mat_set* images, const _mat_set* stats,
                                                 int position, mutil_interrupt_context* ctx,
                                                 _mat_set* distances) {
  if (const _mutil_errcode e = matset_verify_allsame(images)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(stats)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(distances)) return e;
  if (images->ndim != 2 || stats->ndim != 1 || distances->ndim != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t npos = images->dims[0], nb = images->dims[1], classes = stats->nmat;
  const _univ_mat& band0 = images->mats[0];
  if (check_stats_set(stats, nb) != MUTIL_ERR_OK || distances->nmat != classes ||
      !same_shape_as(distances->mats[0], band0))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (position < 0 || position >= npos) return MUTIL_ERR_ILLEGAL_VALUE;
  if (stats->mats[0].type != MUTIL_DOUBLE || distances->mats[0].type != MUTIL_DOUBLE ||
      band0.type == MUTIL_DCOMPLEX)
    return MUTIL_ERR_ILLEGAL_TYPE;
  OwnedMatrix<double> inverse;
  if (const _mutil_errcode e = inverse.alloc(nb, nb)) return e;
  Buffer<double> v, w;
  if (const _mutil_errcode e = v.alloc(nb)) return e;
  if (const _mutil_errcode e = w.alloc(nb)) return e;
  const _univ_mat* bands = images->mats + int64_t{position} * nb;
  Work work(ctx);
  for (int32_t c = 0; c < classes; ++c) {
    if (const _mutil_errcode e = inverse_covariance(stats->mats[c], nb, ctx, &inverse.m)) return e;
    const double* mean = dbl(stats->mats[c]);
    const double* q = inverse.m.data;
    double* out = dbl(distances->mats[c]);
    for (int32_t p = 0; p < band0.nelem; ++p) {
      for (int32_t k = 0; k < nb; ++k) v[k] = band_value(bands[k], p) - mean[k];
      double d = 0;
      for (int32_t j = 0; j < nb; ++j) {
        double s = 0;
        for (int32_t k = 0; k < nb; ++k) s += v[k] * q[k * nb + j];
        d += s * v[j];
      }
      out[p] = d;
    }
    if (work.add(double(band0.nelem) * nb * (nb + 3) + double(nb) * nb)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode imgset_classify_markov_random_field(const _mat_set* labels, const _mat_set* weights,
                                                   const _mat_set* energies, int position,
                                                   mutil_interrupt_context* ctx,
                                                   _mat_set* energies_out, _univ_mat* labels_out) {
  for (const _mat_set* s : {labels, weights, energies, static_cast<const _mat_set*>(energies_out)})
    if (const _mutil_errcode e = matset_verify_allsame(s)) return e;
  if (const _mutil_errcode e = matuniv_validate(labels_out)) return e;
  if (labels->ndim != 1 || weights->ndim != 1 || energies->ndim != 1 || energies_out->ndim != 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t f = weights->nmat, h = weights->mats[0].nrow, w = weights->mats[0].ncol;
  if (f % 2 == 0 || h % 2 == 0 || w % 2 == 0) return MUTIL_ERR_ILLEGAL_SIZE;
  const _univ_mat& lab0 = labels->mats[0];
  const int32_t classes = energies->nmat, nrow = lab0.nrow, ncol = lab0.ncol, npos = labels->nmat;
  if (!same_shape_as(energies->mats[0], lab0) || energies_out->nmat != classes ||
      !same_shape_as(energies_out->mats[0], lab0) || !same_shape_as(*labels_out, lab0))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (position < 0 || position >= npos) return MUTIL_ERR_ILLEGAL_VALUE;
  if (lab0.type != MUTIL_SINT32 || weights->mats[0].type != MUTIL_DOUBLE ||
      energies->mats[0].type != MUTIL_DOUBLE || energies_out->mats[0].type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  // labels_out holds 32-bit labels.
  if (const _mutil_errcode e = check_int32(labels_out)) return e;
  int32_t* out = s32(*labels_out);
  const int64_t npix = int64_t{nrow} * ncol;
  std::fill(out, out + npix, -1);
  Buffer<uint8_t> mark_store, fresh_store;
  if (const _mutil_errcode e = mark_store.fill(npix, 1)) return e;
  if (const _mutil_errcode e = fresh_store.alloc(npix)) return e;
  uint8_t* marks = mark_store.get();
  uint8_t* fresh = fresh_store.get();
  const bool same_sets = energies == energies_out || energies->mats == energies_out->mats;
  const int32_t half_f = f / 2, hh = (h - 1) / 2, hw = (w - 1) / 2;
  Work work(ctx);
  bool marked = true;
  for (int sweep = 0; marked && sweep < 100; ++sweep) {
    for (int32_t r = 0; r < nrow; ++r) {
      for (int32_t c = 0; c < ncol; ++c) {
        const int64_t p = int64_t{r} * ncol + c;
        if (!marks[p]) continue;
        if (sweep == 0 && !same_sets)
          for (int32_t k = 0; k < classes; ++k) dbl(energies_out->mats[k])[p] = dbl(energies->mats[k])[p];
        for (int32_t j = std::max(0, position - half_f); j <= std::min(npos - 1, position + half_f); ++j) {
          if (j == position && out[p] == -1) continue;
          const int32_t* lab = j == position ? out : s32(labels->mats[j]);
          const double* kernel = dbl(weights->mats[j - position + half_f]);
          for (int32_t rr = std::max(0, r - hh); rr <= std::min(nrow - 1, r + hh); ++rr)
            for (int32_t cc = std::max(0, c - hw); cc <= std::min(ncol - 1, c + hw); ++cc) {
              if (rr == r && cc == c) continue;
              const int32_t l = lab[int64_t{rr} * ncol + cc];
              if (l >= 0 && l < classes)
                dbl(energies_out->mats[l])[p] -= kernel[(rr - r + hh) * w + (cc - c + hw)];
            }
        }
      }
      if (work.add((double(w) * h * f * 7 + 2.0 * classes) * ncol)) return MUTIL_ERR_INTERRUPT;
    }
    std::fill(fresh, fresh + npix, 0);
    for (int32_t r = 0; r < nrow; ++r) {
      for (int32_t c = 0; c < ncol; ++c) {
        const int64_t p = int64_t{r} * ncol + c;
        if (!marks[p]) continue;
        int32_t best = 0;
        for (int32_t k = 1; k < classes; ++k)
          if (dbl(energies_out->mats[k])[p] < dbl(energies_out->mats[best])[p]) best = k;
        if (best == out[p]) continue;
        for (int32_t rr = std::max(0, r - hh); rr <= std::min(nrow - 1, r + hh); ++rr)
          for (int32_t cc = std::max(0, c - hw); cc <= std::min(ncol - 1, c + hw); ++cc)
            fresh[int64_t{rr} * ncol + cc] = 1;
        out[p] = best;
      }
      if (work.add((double(w) * h * 2 + 3.0 * classes) * ncol)) return MUTIL_ERR_INTERRUPT;
    }
    std::swap(marks, fresh);
    marked = std::find(marks, marks + npix, uint8_t{1}) != marks + npix;
  }
  return marked ? MUTIL_ERR_NOT_CONVERGING : MUTIL_ERR_OK;
}

_mutil_errcode imgset_classify_threshold_distance(const _mat_set* distances, const _mat_set* labels,
                                                  int position, double fraction,
                                                  mutil_interrupt_context* ctx, _mat_set* labels_out) {
  if (const _mutil_errcode e = matset_verify_allsame(labels)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(distances)) return e;
  if (labels->ndim != 1 || distances->ndim != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  const _univ_mat& lab0 = labels->mats[0];
  if (!same_shape_as(distances->mats[0], lab0)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (lab0.type != MUTIL_SINT32 || distances->mats[0].type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (labels_out != labels) {
    if (const _mutil_errcode e = matset_verify_allsame(labels_out)) return e;
    if (labels_out->ndim != 1 || labels_out->nmat != labels->nmat ||
        !same_shape_as(labels_out->mats[0], lab0))
      return MUTIL_ERR_ILLEGAL_SIZE;
    if (labels_out->mats[0].type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if (position < 0 || position >= labels->nmat || !(fraction >= 0 && fraction <= 1))
    return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t classes = distances->nmat;
  const int32_t* in = s32(labels->mats[position]);
  int32_t* out = s32(labels_out->mats[position]);
  for (int32_t p = 0; p < lab0.nelem; ++p) {
    if (in[p] >= classes) return MUTIL_ERR_ILLEGAL_VALUE;
    out[p] = in[p];
  }
  double dmin = INFINITY, dmax = -INFINITY;
  for (int32_t p = 0; p < lab0.nelem; ++p)
    if (out[p] >= 0) {
      const double d = dbl(distances->mats[out[p]])[p];
      dmin = std::min(dmin, d);
      dmax = std::max(dmax, d);
    }
  Work work(ctx);
  if (work.add(2.0 * lab0.nelem)) return MUTIL_ERR_INTERRUPT;
  for (int32_t p = 0; p < lab0.nelem; ++p)
    if (out[p] >= 0 && fraction < (dbl(distances->mats[out[p]])[p] - dmin) / (dmax - dmin)) out[p] = -1;
  return work.add(4.0 * lab0.nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // extern "C"
