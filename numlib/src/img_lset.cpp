// Minimal paths: an edge-distance potential, fast-marching arrival times from a source, and the
// greedy descent from a target back to the source as a chain and a polygon.
#include <cmath>
#include <new>
#include <vector>

#include "img_support.h"
#include "numlib/image_contours.h"
#include "numlib/image_filters.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double FAR_TIME = 1e37;
constexpr uint8_t FAR = 0, ALIVE = 1, TRIAL = 2;
// The 4-neighbours in scan order: up, left, right, down.
constexpr int DR[4] = {-1, 0, 0, 1};
constexpr int DC[4] = {0, -1, 1, 0};

// A binary min-heap of (row, column, key) that grows as needed; a pixel may be queued more than
// once.
class Queue {
 public:
  explicit Queue(Work& work) : work_(work) {}
  bool empty() const { return heap_.empty(); }

  bool push(int32_t r, int32_t c, double key) {
    heap_.push_back({r, c, key});
    size_t i = heap_.size() - 1;
    while (i > 0) {
      const size_t parent = (i - 1) / 2;
      if (!(heap_[i].key < heap_[parent].key)) break;
      std::swap(heap_[i], heap_[parent]);
      i = parent;
    }
    return work_.add(std::log2(double(heap_.size())));
  }

  // Takes the root out into (r, c); true when the caller asked to stop.
  bool pop(int32_t& r, int32_t& c) {
    r = heap_.front().r;
    c = heap_.front().c;
    heap_.front() = heap_.back();
    heap_.pop_back();
    const size_t n = heap_.size();
    size_t i = 0;
    for (;;) {
      const size_t left = 2 * i + 1, right = left + 1;
      if (left >= n) break;
      const size_t child = right >= n || heap_[left].key < heap_[right].key ? left : right;
      if (!(heap_[i].key > heap_[child].key)) break;
      std::swap(heap_[i], heap_[child]);
      i = child;
    }
    return work_.add(n > 0 ? std::log2(double(n)) : 0);
  }

 private:
  struct Entry {
    int32_t r, c;
    double key;
  };
  std::vector<Entry> heap_;
  Work& work_;
};

_univ_scalar scalar_u8(uint8_t v) {
  _univ_scalar s{};
  s.type = MUTIL_UINT8;
  s.value.u8 = v;
  return s;
}

bool inside(const _univ_mat* m, int64_t r, int64_t c) {
  return r >= 0 && r < m->nrow && c >= 0 && c < m->ncol;
}

_mutil_errcode propagate(const _univ_mat* potential, int32_t sr, int32_t sc,
                         mutil_interrupt_context* ctx, _univ_mat* levelset) {
  if (const _mutil_errcode e = matuniv_validate(potential)) return e;
  if (const _mutil_errcode e = matuniv_validate(levelset)) return e;
  if (potential->data == levelset->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (potential->type != MUTIL_DOUBLE || levelset->type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(potential, levelset)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!inside(potential, sr, sc)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t C = potential->ncol;
  const double* P = static_cast<const double*>(potential->data);
  double* T = static_cast<double*>(levelset->data);
  std::vector<uint8_t> state(static_cast<size_t>(potential->nelem), FAR);
  std::fill(T, T + levelset->nelem, FAR_TIME);
  Work work(ctx);
  Queue queue(work);
  T[sr * C + sc] = 0;
  state[size_t(sr * C + sc)] = TRIAL;
  if (queue.push(sr, sc, 0)) return MUTIL_ERR_INTERRUPT;
  auto smaller_known = [&](int64_t r, int64_t c, int k0) {
    double best = FAR_TIME;
    for (int k : {k0, 3 - k0}) {
      const int64_t nr = r + DR[k], nc = c + DC[k];
      if (inside(potential, nr, nc) && state[size_t(nr * C + nc)] != FAR)
        best = std::min(best, T[nr * C + nc]);
    }
    return best;
  };
  while (!queue.empty()) {
    int32_t r, c;
    if (queue.pop(r, c)) return MUTIL_ERR_INTERRUPT;
    uint8_t& s = state[size_t(r * C + c)];
    if (s != TRIAL) continue;
    s = ALIVE;
    for (int k = 0; k < 4; ++k) {
      const int64_t nr = r + DR[k], nc = c + DC[k];
      if (!inside(potential, nr, nc) || state[size_t(nr * C + nc)] == ALIVE) continue;
      const double p = smaller_known(nr, nc, 0), q = smaller_known(nr, nc, 1);
      const double pot = P[nr * C + nc];
      double t;
      if (p + pot < q) {
        t = p + pot;
      } else if (q + pot < p) {
        t = q + pot;
      } else {
        t = (p + q) / 2 + std::sqrt(std::max(0.0, pot * pot / 2 - (p - q) * (p - q) / 4));
      }
      T[nr * C + nc] = t;
      state[size_t(nr * C + nc)] = TRIAL;
      if (work.add(52)) return MUTIL_ERR_INTERRUPT;
      if (queue.push(static_cast<int32_t>(nr), static_cast<int32_t>(nc), t))
        return MUTIL_ERR_INTERRUPT;
    }
  }
  return MUTIL_ERR_OK;
}

// Appends one step to the chain: a repeated code lengthens the last run.
_mutil_errcode append_code(_pgn_chain* chain, uint8_t code) {
  if (chain->length > 0 && chain->codes[chain->length - 1] == code) {
    ++chain->runs[chain->length - 1];
    return MUTIL_ERR_OK;
  }
  if (const _mutil_errcode e = pgn_chain_realloc(chain, chain->length + 1)) return e;
  chain->codes[chain->length - 1] = code;
  chain->runs[chain->length - 1] = 1;
  return MUTIL_ERR_OK;
}

_mutil_errcode chain_to_polygon(const _pgn_chain* chain, mutil_interrupt_context* ctx,
                                _univ_mat* polygon) {
  const int32_t n = chain->length;
  if (const _mutil_errcode e = matuniv_malloc(polygon, n + 1, 2, MUTIL_DOUBLE)) return e;
  double* v = static_cast<double*>(polygon->data);
  double r = chain->start_row, c = chain->start_col;
  v[0] = r, v[1] = c;
  for (int32_t i = 0; i < n; ++i) {
    const double run = chain->runs[i];
    switch (chain->codes[i]) {
      case 0: c += run; break;
      case 2: r += run; break;
      case 4: c -= run; break;
      case 6: r -= run; break;
      default: matuniv_free(polygon); return MUTIL_ERR_ILLEGAL_VALUE;
    }
    v[2 * (i + 1)] = r, v[2 * (i + 1) + 1] = c;
  }
  Work work(ctx);
  if (work.add(10.0 * n)) {
    matuniv_free(polygon);
    return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode trace_path(const _univ_mat* levelset, int32_t sr, int32_t sc, int32_t tr,
                          int32_t tc, mutil_interrupt_context* ctx, _pgn_chain* chain) {
  const int64_t C = levelset->ncol;
  const double* T = static_cast<const double*>(levelset->data);
  std::vector<uint8_t> visited(static_cast<size_t>(levelset->nelem), 0);
  chain->start_row = tr;
  chain->start_col = tc;
  pgn_chain_malloc(chain, 0);
  visited[size_t(tr * C + tc)] = 1;
  int64_t r = tr, c = tc;
  Work work(ctx);
  while (r != sr || c != sc) {
    int64_t br = sr, bc = sc;
    double best = FAR_TIME;
    for (int k = 0; k < 4; ++k) {
      const int64_t nr = r + DR[k], nc = c + DC[k];
      if (inside(levelset, nr, nc) && !visited[size_t(nr * C + nc)] && T[nr * C + nc] < best) {
        best = T[nr * C + nc];
        br = nr, bc = nc;
      }
    }
    const uint8_t code = br == r && bc == c + 1 ? 0 : br == r + 1 && bc == c ? 2
                         : br == r && bc == c - 1 ? 4 : 6;
    if (const _mutil_errcode e = append_code(chain, code)) return e;
    visited[size_t(br * C + bc)] = 1;
    r = br, c = bc;
    if (work.add(130)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode path_from_levelset(const _univ_mat* levelset, int32_t sr, int32_t sc, int32_t tr,
                                  int32_t tc, mutil_interrupt_context* ctx, _pgn_chain* chain,
                                  _univ_mat* polygon) {
  if (const _mutil_errcode e = matuniv_validate(levelset)) return e;
  if (!chain && !polygon) return MUTIL_ERR_NULL_POINTER;
  if (levelset->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!inside(levelset, sr, sc) || !inside(levelset, tr, tc)) return MUTIL_ERR_ILLEGAL_VALUE;
  _pgn_chain local{};
  _pgn_chain* path = chain ? chain : &local;
  _mutil_errcode e = trace_path(levelset, sr, sc, tr, tc, ctx, path);
  if (!e && polygon) {
    e = chain_to_polygon(path, ctx, polygon);
    if (e) pgn_chain_free(path);
  }
  if (!chain) pgn_chain_free(&local);
  return e;
}

_mutil_errcode path_from_potential(const _univ_mat* potential, int32_t sr, int32_t sc,
                                   int32_t tr, int32_t tc, mutil_interrupt_context* ctx,
                                   _pgn_chain* chain, _univ_mat* polygon) {
  if (const _mutil_errcode e = matuniv_validate(potential)) return e;
  if (!chain && !polygon) return MUTIL_ERR_NULL_POINTER;
  if (potential->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!inside(potential, sr, sc) || !inside(potential, tr, tc)) return MUTIL_ERR_ILLEGAL_VALUE;
  Scratch times;
  if (const _mutil_errcode e = times.like(potential, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = propagate(potential, sr, sc, ctx, &times.m)) return e;
  return path_from_levelset(&times.m, sr, sc, tr, tc, ctx, chain, polygon);
}

_mutil_errcode potential_canny(const _univ_mat* image, double sigma, double low, double high,
                               mutil_interrupt_context* ctx, _univ_mat* potential) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (const _mutil_errcode e = matuniv_validate(potential)) return e;
  if (potential->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  Scratch edges;
  if (const _mutil_errcode e = edges.like(image, MUTIL_UINT8)) return e;
  if (const _mutil_errcode e = imguniv_edge_canny(image, sigma, low, high, scalar_u8(1),
                                                  scalar_u8(0), ctx, &edges.m))
    return e;
  return imguniv_transform_distance(&edges.m, 0, scalar_u8(1), ctx, potential);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_potential_canny(const _univ_mat* image, double sigma, double low,
                                       double high, mutil_interrupt_context* ctx,
                                       _univ_mat* potential) {
  return potential_canny(image, sigma, low, high, ctx, potential);
}

_mutil_errcode imguniv_minpath_levelset_from_potential(const _univ_mat* potential,
                                                       int32_t source_row, int32_t source_col,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* levelset) {
  return memory_guarded([&] {
    return propagate(potential, source_row, source_col, ctx, levelset);
  });
}

_mutil_errcode imguniv_minpath_from_levelset(const _univ_mat* levelset, int32_t source_row,
                                             int32_t source_col, int32_t target_row,
                                             int32_t target_col, mutil_interrupt_context* ctx,
                                             _pgn_chain* chain, _univ_mat* polygon) {
  return memory_guarded([&] {
    return path_from_levelset(levelset, source_row, source_col, target_row, target_col, ctx,
                              chain, polygon);
  });
}

_mutil_errcode imguniv_minpath_from_potential(const _univ_mat* potential, int32_t source_row,
                                              int32_t source_col, int32_t target_row,
                                              int32_t target_col, mutil_interrupt_context* ctx,
                                              _pgn_chain* chain, _univ_mat* polygon) {
  return memory_guarded([&] {
    return path_from_potential(potential, source_row, source_col, target_row, target_col, ctx,
                               chain, polygon);
  });
}

}  // extern "C"
