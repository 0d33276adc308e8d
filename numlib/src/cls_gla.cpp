// Vector quantiser design (generalised Lloyd iteration, LBG splitting) and application.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "cls_vq.h"
#include "numlib/cast.h"
#include "numlib/image_classify.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double FAR = 1e37;
constexpr int RETRIES = 10;

// The training rows as doubles: a view of double data, else a converted copy.
_mutil_errcode as_double(const _univ_mat* in, mutil_interrupt_context* ctx, TempMatrix& out) {
  if (in->type == MUTIL_DOUBLE) {
    out.m = *in;
    return MUTIL_ERR_OK;
  }
  if (const _mutil_errcode e = matuniv_malloc(&out.m, in->nrow, in->ncol, MUTIL_DOUBLE)) return e;
  out.owned = true;
  return matuniv_cast(in, 0, ctx, &out.m);
}

// One codeword moved away from zero by a0/2^level absolutely or r0/2^level relatively.
_mutil_errcode perturb_codeword(const double* src, double* dst, int32_t d, double a0, double r0,
                                int level, mutil_rand_state* rng) {
  const double a = std::ldexp(a0, -level), r = std::ldexp(r0, -level);
  for (int32_t k = 0; k < d; ++k) {
    double u = 0;
    if (const _mutil_errcode e = mutil_rand_uniform(rng, &u)) return e;
    const double f = src[k];
    if (f == 0) dst[k] = a * u;
    else if (std::fabs(f) < 0.9 * a) dst[k] = f > 0 ? f + a * u : f - a * u;
    else dst[k] = f * (1 + r * u);
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode perturb_codewords(double* cb, int32_t d, int32_t start, int32_t count, double a0,
                                 double r0, int level, mutil_rand_state* rng) {
  if (!rng) return MUTIL_ERR_NULL_POINTER;
  for (int32_t i = 0; i < count; ++i)
    if (const _mutil_errcode e = perturb_codeword(cb + int64_t{i} * d, cb + int64_t{start + i} * d,
                                                  d, a0, r0, level, rng))
      return e;
  return MUTIL_ERR_OK;
}

struct Design {
  double threshold, abs_step, rel_step;
  mutil_rand_state* rng;
  mutil_interrupt_context* ctx;
  NearestSearch search;
  Buffer<int32_t> counts;
  Buffer<double> cells;
  Buffer<double> centroids;
  _mutil_errcode prepare(int strategy, int32_t n, int32_t d) {
    if (const _mutil_errcode e = search.prepare(strategy, n)) return e;
    if (const _mutil_errcode e = counts.alloc(n)) return e;
    if (const _mutil_errcode e = cells.alloc(n)) return e;
    return centroids.alloc(int64_t{n} * d);
  }
  Partition partition() { return Partition{counts.get(), cells.get(), nullptr, centroids.get(), 0}; }
};

// The Lloyd iteration on the first n rows of cb; *distortion and *empty describe the last
// partition, which the codebook on return produced.
_mutil_errcode gla_iterate(const _dbl_mat* x, double* cb, int32_t n, Design& g, double* distortion,
                           int32_t* empty) {
  const int32_t d = x->ncol;
  Partition p = g.partition();
  double previous = FAR;
  int retry = 0;
  if (const _mutil_errcode e = g.search.run(x, cb, n, g.ctx, p)) return e;
  for (;;) {
    const double now = p.mean;
    if (!(previous >= now)) return MUTIL_ERR_NOT_CONVERGING;
    int32_t e = 0;
    for (int32_t c = 0; c < n; ++c)
      if (p.counts[c] == 0) {
        ++e;
        p.cell_distortions[c] = 0;
      }
    *distortion = now;
    *empty = e;
    if (now == 0) return MUTIL_ERR_OK;
    if (e == 0) {
      if ((previous - now) / now < g.threshold) return MUTIL_ERR_OK;
      std::memcpy(cb, p.centroids, sizeof(double) * size_t(n) * size_t(d));
      retry = 0;
    } else {
      if (retry == RETRIES) return MUTIL_ERR_OK;
      // The occupied cells, largest distortion first, become the first rows; the rows left
      // over are perturbations of them.
      for (int32_t k = 0; k < n - e; ++k) {
        int32_t pick = -1;
        double largest = 0.0;
        for (int32_t c = 0; c < n; ++c)
          if (p.counts[c] > 0 && p.cell_distortions[c] >= largest) {
            largest = p.cell_distortions[c];
            pick = c;
          }
        if (pick < 0) break;
        std::memcpy(cb + int64_t{k} * d, p.centroids + int64_t{pick} * d, sizeof(double) * size_t(d));
        std::memset(p.centroids + int64_t{pick} * d, 0, sizeof(double) * size_t(d));
        p.counts[pick] = -p.counts[pick];  // taken
      }
      if (const _mutil_errcode err =
              perturb_codewords(cb, d, n - e, e, g.abs_step, g.rel_step, retry, g.rng))
        return err;
      ++retry;
    }
    previous = now;
    if (const _mutil_errcode err = g.search.run(x, cb, n, g.ctx, p)) return err;
  }
}

// Moves the occupied cells to the front: codebook rows, counts and distortions; the new count.
int32_t remove_empty_cells(double* cb, int32_t d, int32_t n, int32_t* counts, double* cells) {
  int32_t kept = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (counts[j] == 0) continue;
    if (kept != j) {
      std::memmove(cb + int64_t{kept} * d, cb + int64_t{j} * d, sizeof(double) * size_t(d));
      counts[kept] = counts[j];
      cells[kept] = cells[j];
    }
    ++kept;
  }
  return kept;
}

// The optional per-cell outputs: s32 counts and double distortions, n elements in one column.
_mutil_errcode check_cell_outputs(const _univ_mat* counts, const _univ_mat* cells, int32_t n) {
  if (counts) {
    if (const _mutil_errcode e = matuniv_validate(counts)) return e;
    if (counts->type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
    if (counts->nelem != n || counts->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  if (cells) {
    if (const _mutil_errcode e = matuniv_validate(cells)) return e;
    if (cells->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
    if (cells->nelem != n || cells->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  return MUTIL_ERR_OK;
}

// Copies the first n cells' results into the caller's matrices, resized to n rows.
_mutil_errcode deliver_cells(Design& g, int32_t n, _univ_mat* counts, _univ_mat* cells) {
  if (counts) {
    if (counts->nrow != n)
      if (const _mutil_errcode e = matuniv_realloc(counts, n, 1)) return e;
    std::memcpy(counts->data, g.counts.get(), sizeof(int32_t) * size_t(n));
  }
  if (cells) {
    if (cells->nrow != n)
      if (const _mutil_errcode e = matuniv_realloc(cells, n, 1)) return e;
    std::memcpy(cells->data, g.cells.get(), sizeof(double) * size_t(n));
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode check_steps(double threshold, double abs_step, double rel_step) {
  return threshold > 0 && abs_step > 0 && rel_step > 0 ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_VALUE;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode clsuniv_vector_quantizer_design_gla(
    const _univ_mat* training, const _univ_mat* initial, double threshold, double abs_step,
    double rel_step, int strategy, mutil_interrupt_context* ctx, mutil_rand_state* rng,
    _univ_mat* codebook, double* mean_distortion, _univ_mat* counts, _univ_mat* cell_distortions) {
  for (const _univ_mat* m : {training, initial, static_cast<const _univ_mat*>(codebook)})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (initial->type != MUTIL_DOUBLE || codebook->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (initial->nrow != codebook->nrow || initial->ncol != codebook->ncol ||
      training->ncol != codebook->ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = codebook->nrow, d = codebook->ncol;
  if (const _mutil_errcode e = check_cell_outputs(counts, cell_distortions, n)) return e;
  if (training->data == codebook->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (const _mutil_errcode e = check_steps(threshold, abs_step, rel_step)) return e;
  if (initial->data != codebook->data)
    std::memcpy(codebook->data, initial->data, sizeof(double) * size_t(n) * size_t(d));
  TempMatrix x;
  if (const _mutil_errcode e = as_double(training, ctx, x)) return e;
  Design g{threshold, abs_step, rel_step, rng, ctx, {}, {}, {}, {}};
  if (const _mutil_errcode e = g.prepare(strategy, n, d)) return e;
  double distortion = 0;
  int32_t empty = 0;
  double* cb = static_cast<double*>(codebook->data);
  if (const _mutil_errcode e = gla_iterate(view<double>(&x.m), cb, n, g, &distortion, &empty)) return e;
  int32_t kept = n;
  if (empty > 0) {
    kept = remove_empty_cells(cb, d, n, g.counts.get(), g.cells.get());
    if (const _mutil_errcode e = matuniv_realloc(codebook, kept, d)) return e;
  }
  if (const _mutil_errcode e = deliver_cells(g, kept, counts, cell_distortions)) return e;
  if (mean_distortion) *mean_distortion = distortion;
  return MUTIL_ERR_OK;
}

_mutil_errcode clsuniv_vector_quantizer_design_lbg(
    const _univ_mat* training, double threshold, double abs_step, double rel_step, int strategy,
    mutil_interrupt_context* ctx, mutil_rand_state* rng, _univ_mat* codebook,
    double* mean_distortion, _univ_mat* counts, _univ_mat* cell_distortions) {
  if (const _mutil_errcode e = matuniv_validate(training)) return e;
  if (const _mutil_errcode e = matuniv_validate(codebook)) return e;
  if (codebook->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (training->ncol != codebook->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = codebook->nrow, d = codebook->ncol;
  if (const _mutil_errcode e = check_cell_outputs(counts, cell_distortions, n)) return e;
  if (training->data == codebook->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (const _mutil_errcode e = check_steps(threshold, abs_step, rel_step)) return e;
  TempMatrix x;
  if (const _mutil_errcode e = as_double(training, ctx, x)) return e;
  Design g{threshold, abs_step, rel_step, rng, ctx, {}, {}, {}, {}};
  if (const _mutil_errcode e = g.prepare(strategy, n, d)) return e;
  if (const _mutil_errcode e = matuniv_realloc(codebook, 1, d)) return e;
  std::memset(codebook->data, 0, sizeof(double) * size_t(d));
  const _dbl_mat* rows = view<double>(&x.m);
  double distortion = FAR;
  int32_t empty = 0, size = 1;
  bool full_run_needed = true;
  while (n > 1) {
    if (const _mutil_errcode e = gla_iterate(rows, static_cast<double*>(codebook->data), size, g,
                                             &distortion, &empty))
      return e;
    if (empty > 0 || distortion == 0) {
      full_run_needed = false;
      break;
    }
    const int32_t grown = std::min(2 * size, n);
    if (const _mutil_errcode e = matuniv_realloc(codebook, grown, d)) return e;
    if (const _mutil_errcode e = perturb_codewords(static_cast<double*>(codebook->data), d, size,
                                                   grown - size, abs_step, rel_step, 0, rng))
      return e;
    size = grown;
    if (grown >= n) break;
  }
  if (full_run_needed)
    if (const _mutil_errcode e = gla_iterate(rows, static_cast<double*>(codebook->data), size, g,
                                             &distortion, &empty))
      return e;
  if (empty > 0) {
    size = remove_empty_cells(static_cast<double*>(codebook->data), d, size, g.counts.get(), g.cells.get());
    if (const _mutil_errcode e = matuniv_realloc(codebook, size, d)) return e;
  }
  if (const _mutil_errcode e = deliver_cells(g, size, counts, cell_distortions)) return e;
  if (mean_distortion) *mean_distortion = distortion;
  return MUTIL_ERR_OK;
}

_mutil_errcode clsuniv_vector_quantize(const _univ_mat* training, const _univ_mat* codebook,
                                       int strategy, mutil_interrupt_context* ctx,
                                       _univ_mat* labels, double* mean_distortion,
                                       _univ_mat* counts, _univ_mat* cell_distortions) {
  for (const _univ_mat* m : {training, codebook, static_cast<const _univ_mat*>(labels)})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (codebook->type != MUTIL_DOUBLE || labels->type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  if (training->ncol != codebook->ncol || training->nrow != labels->nrow || labels->ncol != 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = codebook->nrow;
  if (const _mutil_errcode e = check_cell_outputs(counts, cell_distortions, n)) return e;
  if ((counts && (counts->data == labels->data || counts->data == training->data)) ||
      (cell_distortions &&
       (cell_distortions->data == codebook->data || cell_distortions->data == training->data)))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  TempMatrix x;
  if (const _mutil_errcode e = as_double(training, ctx, x)) return e;
  Design g{1, 1, 1, nullptr, ctx, {}, {}, {}, {}};
  if (const _mutil_errcode e = g.search.prepare(strategy, n)) return e;
  if (const _mutil_errcode e = g.counts.alloc(n)) return e;
  if (const _mutil_errcode e = g.cells.alloc(n)) return e;
  Partition p{g.counts.get(), g.cells.get(), static_cast<int32_t*>(labels->data), nullptr, 0};
  if (const _mutil_errcode e =
          g.search.run(view<double>(&x.m), static_cast<const double*>(codebook->data), n, ctx, p))
    return e;
  if (const _mutil_errcode e = deliver_cells(g, n, counts, cell_distortions)) return e;
  if (mean_distortion) *mean_distortion = p.mean;
  return MUTIL_ERR_OK;
}

}  // extern "C"
