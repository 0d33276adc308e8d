// Nearest-codeword searches: full, norm-ordered, and norm-ordered with a codeword distance
// table. Partial distances are abandoned once they pass the best so far.
#include <algorithm>
#include <cmath>

#include "cls_vq.h"

namespace numlib {
namespace {

constexpr double FAR = 1e37;

// Squared distance, abandoned (any value above best) once the partial sum exceeds best.
double partial_distance(const double* x, const double* c, int32_t d, double best) {
  double s = 0;
  for (int32_t k = 0; k < d && s <= best; ++k) s += (x[k] - c[k]) * (x[k] - c[k]);
  return s;
}

double norm_of(const double* x, int32_t d) {
  double s = 0;
  for (int32_t k = 0; k < d; ++k) s += x[k] * x[k];
  return std::sqrt(s);
}

}  // namespace

_mutil_errcode NearestSearch::prepare(int strategy, int32_t max_codewords) {
  if (strategy < 0 || strategy > 2) return MUTIL_ERR_ILLEGAL_VALUE;
  strategy_ = strategy;
  if (strategy == 0) return MUTIL_ERR_OK;
  if (const _mutil_errcode e = perm_.alloc(max_codewords)) return e;
  if (const _mutil_errcode e = norm_.alloc(max_codewords)) return e;
  if (strategy == 2)
    if (const _mutil_errcode e = table_.alloc(int64_t{max_codewords} * max_codewords)) return e;
  return MUTIL_ERR_OK;
}

void NearestSearch::order(const double* cb, int32_t n, int32_t d) {
  for (int32_t i = 0; i < n; ++i) {
    norm_[i] = norm_of(cb + int64_t{i} * d, d);
    perm_[i] = i;
  }
  for (int32_t p = 0; p < n; ++p) {
    int32_t m = p;
    for (int32_t q = p + 1; q < n; ++q)
      if (norm_[q] < norm_[m]) m = q;
    std::swap(norm_[p], norm_[m]);
    std::swap(perm_[p], perm_[m]);
  }
  if (strategy_ != 2) return;
  for (int32_t p = 0; p < n; ++p)
    for (int32_t q = 0; q < n; ++q) {
      const double* a = cb + int64_t{perm_[p]} * d;
      const double* b = cb + int64_t{perm_[q]} * d;
      double s = 0;
      for (int32_t k = 0; k < d; ++k) s += (a[k] - b[k]) * (a[k] - b[k]);
      table_[int64_t{p} * n + q] = std::sqrt(s);
    }
}

int32_t NearestSearch::nearest_full(const double* x, const double* cb, int32_t n, int32_t d,
                                    double* best) const {
  *best = FAR;
  int32_t chosen = 0;
  for (int32_t i = 0; i < n && *best != 0; ++i) {
    const double s = partial_distance(x, cb + int64_t{i} * d, d, *best);
    if (s < *best) {
      *best = s;
      chosen = i;
    }
  }
  return chosen;
}

int32_t NearestSearch::nearest_ordered(const double* x, const double* cb, int32_t n, int32_t d,
                                       double* best) const {
  const double* norms = &norm_[0];
  // First position in [a, b] whose norm is at least t (b when none); last position in [a, b]
  // whose norm is below t (a when none).
  auto first_ge = [&](int32_t a, int32_t b, double t) {
    const double* it = std::lower_bound(norms + a, norms + b + 1, t);
    return it == norms + b + 1 ? b : static_cast<int32_t>(it - norms);
  };
  auto last_lt = [&](int32_t a, int32_t b, double t) {
    const int32_t k = static_cast<int32_t>(std::lower_bound(norms + a, norms + b + 1, t) - norms) - 1;
    return k < a ? a : k;
  };
  const double nx = norm_of(x, d);
  const int32_t q = first_ge(0, n - 1, nx);
  const double* cq = cb + int64_t{perm_[q]} * d;
  double r = 0;
  for (int32_t k = 0; k < d; ++k) r += (x[k] - cq[k]) * (x[k] - cq[k]);
  r = std::sqrt(r);
  int32_t lo = first_ge(0, n - 1, nx - r);
  int32_t hi = last_lt(lo, n - 1, nx + r);
  *best = FAR;
  int32_t chosen = strategy_ == 2 ? q : lo;
  for (int32_t j = lo; j <= hi;) {
    const bool examine = strategy_ != 2 || 2 * std::sqrt(*best) >= table_[int64_t{j} * n + chosen];
    if (examine) {
      const double s = partial_distance(x, cb + int64_t{perm_[j]} * d, d, *best);
      if (s < *best) {
        *best = s;
        chosen = j;
        const double w = std::sqrt(s);
        lo = first_ge(lo, hi, nx - w);
        hi = last_lt(lo, hi, nx + w);
      }
    }
    j = j < lo ? lo : j + 1;
  }
  return perm_[chosen];
}

_mutil_errcode NearestSearch::run(const _dbl_mat* training, const double* codebook, int32_t n,
                                  mutil_interrupt_context* ctx, Partition& out) {
  const int32_t d = training->ncol, rows = training->nrow;
  std::fill(out.counts, out.counts + n, 0);
  std::fill(out.cell_distortions, out.cell_distortions + n, 0.0);
  if (out.centroids) std::fill(out.centroids, out.centroids + int64_t{n} * d, 0.0);
  out.mean = 0;
  if (strategy_ != 0) order(codebook, n, d);
  for (int32_t m = 0; m < rows; ++m) {
    const double* x = training->data + int64_t{m} * d;
    double s = 0;
    const int32_t c = strategy_ == 0 ? nearest_full(x, codebook, n, d, &s)
                                     : nearest_ordered(x, codebook, n, d, &s);
    ++out.counts[c];
    out.cell_distortions[c] += s;
    out.mean += s;
    if (out.labels) out.labels[m] = c;
    if (out.centroids)
      for (int32_t k = 0; k < d; ++k) out.centroids[int64_t{c} * d + k] += x[k];
  }
  for (int32_t c = 0; c < n; ++c) {
    if (out.counts[c] <= 0) continue;
    out.cell_distortions[c] /= out.counts[c];
    if (out.centroids)
      for (int32_t k = 0; k < d; ++k) out.centroids[int64_t{c} * d + k] /= out.counts[c];
  }
  out.mean /= rows;
  if (Work(ctx).add((strategy_ == 1 ? 10.0 : 1.0) * n * d)) return MUTIL_ERR_INTERRUPT;
  return out.mean >= 0 ? MUTIL_ERR_OK : MUTIL_ERR_OVERFLOW;
}

}  // namespace numlib
