// The skeleton of a modulus-maxima map: maxima linked from the coarsest scale row to the
// finest into chains, and the two row steps it is made of.
//
// Active chains are two signed 32-bit column vectors of one entry per chain: the chain's
// number (its column in the chain map; -1 once it has ended) and its position in the row
// last searched.
#include <cmath>

#include "numlib/cast.h"
#include "numlib/matrix.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

int64_t cyclic_distance(int64_t i, int64_t p, int64_t n) {
  const int64_t d = i > p ? i - p : p - i;
  return d < n - d ? d : n - d;
}

_mutil_errcode check_s32(const _univ_mat* m) {
  if (const _mutil_errcode e = matuniv_validate(m)) return e;
  return m->type == MUTIL_SINT32 ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_TYPE;
}

int32_t* s32(_univ_mat* m) { return static_cast<int32_t*>(m->data); }
const int32_t* s32(const _univ_mat* m) { return static_cast<const int32_t*>(m->data); }

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode localfn_wav_seek_chain(_univ_mat* work_map, _univ_mat* positions,
                                      _univ_mat* slots, _univ_mat* chain_map, int32_t row,
                                      double window, mutil_interrupt_context* ctx,
                                      int32_t* point_count) {
  for (_univ_mat* m : {work_map, positions, slots, chain_map})
    if (const _mutil_errcode e = check_s32(m)) return e;
  if (!point_count) return MUTIL_ERR_NULL_POINTER;
  if (positions->nelem != slots->nelem || !same_shape(work_map, chain_map))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (row < 0 || row >= work_map->nrow) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t N = work_map->ncol;
  int32_t* a = s32(work_map) + int64_t{row} * N;
  Work work(ctx);
  for (int64_t k = 0; k < slots->nelem; ++k) {
    int32_t& slot = s32(slots)[k];
    int32_t& pos = s32(positions)[k];
    if (slot < 0) continue;
    if (slot >= chain_map->ncol || pos < 0 || pos >= N) return MUTIL_ERR_ILLEGAL_SIZE;
    int64_t best = -1, best_d = 0;
    for (int64_t i = 0; i < N; ++i) {
      if (a[i] <= 0) continue;
      const int64_t d = cyclic_distance(i, pos, N);
      if (best < 0 || d < best_d) best = i, best_d = d;
    }
    if (work.add(3.0 * static_cast<double>(N))) return MUTIL_ERR_INTERRUPT;
    if (best < 0 || static_cast<double>(best_d) > window) {
      slot = -1;
      pos = -1;
      continue;
    }
    a[best] = -1;
    s32(chain_map)[int64_t{row} * chain_map->ncol + slot] = static_cast<int32_t>(best);
    pos = static_cast<int32_t>(best);
    ++*point_count;
  }
  return MUTIL_ERR_OK;
}

// Null new vectors add nothing. An empty set is kept as one ended entry (-1), since a
// matrix has at least one element.
_mutil_errcode localfn_wav_grow_chain_set(const _univ_mat* new_slots,
                                          const _univ_mat* new_positions,
                                          mutil_interrupt_context* ctx, _univ_mat* slots,
                                          _univ_mat* positions) {
  if (const _mutil_errcode e = check_s32(slots)) return e;
  if (const _mutil_errcode e = check_s32(positions)) return e;
  if (slots->nelem != positions->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  int64_t added = 0;
  if (new_slots || new_positions) {
    if (const _mutil_errcode e = check_s32(new_slots)) return e;
    if (const _mutil_errcode e = check_s32(new_positions)) return e;
    if (new_slots->nelem != new_positions->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
    added = new_slots->nelem;
  }
  int64_t kept = 0;
  for (int64_t k = 0; k < slots->nelem; ++k) {
    if (s32(slots)[k] < 0) continue;
    s32(slots)[kept] = s32(slots)[k];
    s32(positions)[kept] = s32(positions)[k];
    ++kept;
  }
  const int64_t total = kept + added;
  if (total > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t rows = total > 0 ? static_cast<int32_t>(total) : 1;
  if (const _mutil_errcode e = matuniv_realloc(slots, rows, 1)) return e;
  if (const _mutil_errcode e = matuniv_realloc(positions, rows, 1)) return e;
  if (total == 0) {
    s32(slots)[0] = s32(positions)[0] = -1;
    return MUTIL_ERR_OK;
  }
  for (int64_t k = 0; k < added; ++k) {
    s32(slots)[kept + k] = s32(new_slots)[k];
    s32(positions)[kept + k] = s32(new_positions)[k];
  }
  Work work(ctx);
  return work.add(3.0 * static_cast<double>(total)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// At most N chains (the chain map's columns); more are refused with 4. A map without maxima
// answers 0 and leaves both outputs as they were.
_mutil_errcode wavuniv_transform_modulus_maxima_skeleton(const _univ_mat* maxima,
                                                         int32_t voices,
                                                         mutil_interrupt_context* ctx,
                                                         _univ_mat* points,
                                                         _univ_mat* lengths) {
  if (const _mutil_errcode e = matuniv_validate(maxima)) return e;
  if (maxima->type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_validate(points)) return e;
  if (const _mutil_errcode e = matuniv_validate(lengths)) return e;
  if (voices <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t S = maxima->nrow, N = maxima->ncol;
  _univ_mat a{}, chains{}, slots{}, positions{}, new_slots{}, new_positions{};
  struct Release {
    _univ_mat* ms[6];
    ~Release() {
      for (_univ_mat* m : ms) matuniv_free(m);
    }
  } release{{&a, &chains, &slots, &positions, &new_slots, &new_positions}};
  for (_univ_mat* m : {&a, &chains})
    if (const _mutil_errcode e = matuniv_malloc(m, S, N, MUTIL_SINT32)) return e;
  for (_univ_mat* m : {&slots, &positions, &new_slots, &new_positions})
    if (const _mutil_errcode e = matuniv_malloc(m, 1, 1, MUTIL_SINT32)) return e;
  for (int64_t i = 0; i < a.nelem; ++i) s32(&a)[i] = s32(maxima)[i], s32(&chains)[i] = -1;
  s32(&slots)[0] = s32(&positions)[0] = -1;
  int32_t count = 0, chain_count = 0;
  Work work(ctx);
  for (int32_t k = S - 1; k >= 0; --k) {
    const double window =
        std::trunc(std::pow(2.0, -static_cast<double>((S - k) / voices)) * N * 0.5);
    if (const _mutil_errcode e =
            localfn_wav_seek_chain(&a, &positions, &slots, &chains, k, window, ctx, &count))
      return e;
    // Every maximum left unclaimed starts a chain.
    const int32_t* row = s32(&a) + int64_t{k} * N;
    int32_t fresh = 0;
    for (int32_t i = 0; i < N; ++i) fresh += row[i] > 0;
    if (fresh > 0) {
      if (int64_t{chain_count} + fresh > N) return MUTIL_ERR_ILLEGAL_SIZE;
      if (const _mutil_errcode e = matuniv_realloc(&new_slots, fresh, 1)) return e;
      if (const _mutil_errcode e = matuniv_realloc(&new_positions, fresh, 1)) return e;
      for (int32_t i = 0, j = 0; i < N; ++i) {
        if (row[i] <= 0) continue;
        s32(&new_slots)[j] = chain_count;
        s32(&new_positions)[j] = i;
        s32(&chains)[int64_t{k} * N + chain_count] = i;
        ++chain_count, ++count, ++j;
      }
    }
    if (const _mutil_errcode e = localfn_wav_grow_chain_set(
            fresh ? &new_slots : nullptr, fresh ? &new_positions : nullptr, ctx, &slots,
            &positions))
      return e;
    if (work.poll_with(3.0 * N)) return MUTIL_ERR_INTERRUPT;
  }
  if (count == 0) return MUTIL_ERR_OK;
  _univ_mat p{}, l{};
  struct ReleaseOut {
    _univ_mat *p, *l;
    ~ReleaseOut() { matuniv_free(p), matuniv_free(l); }
  } release_out{&p, &l};
  if (const _mutil_errcode e = matuniv_malloc(&p, count, 2, MUTIL_SINT32)) return e;
  if (const _mutil_errcode e = matuniv_malloc(&l, chain_count, 1, MUTIL_SINT32)) return e;
  int64_t n = 0;
  for (int32_t c = 0; c < chain_count; ++c) {
    int32_t len = 0;
    for (int32_t s = 0; s < S; ++s) {
      const int32_t pos = s32(&chains)[int64_t{s} * N + c];
      if (pos < 0) continue;
      s32(&p)[2 * n] = s;
      s32(&p)[2 * n + 1] = pos;
      ++n, ++len;
    }
    s32(&l)[c] = len;
  }
  if (const _mutil_errcode e = matuniv_realloc(points, count, 2)) return e;
  if (const _mutil_errcode e = matuniv_realloc(lengths, chain_count, 1)) return e;
  if (const _mutil_errcode e = matuniv_cast(&p, 0, ctx, points)) return e;
  return matuniv_cast(&l, 0, ctx, lengths);
}

}  // extern "C"
