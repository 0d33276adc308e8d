// The stages of the singular value decomposition and the column loops they share. Every
// element receives its operations in the textbook order: sums run down a column from its
// first row, and no multiplication and addition are fused, so the vector widths and the
// order in which columns are visited change no bit.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "matrixkernels/svd.h"
#include "simd_level.h"

#define TS_INLINE inline __attribute__((always_inline))

namespace matrixlib_detail::svd {

// Column products run in kGroups vectors of W columns each.
constexpr int kGroups = 2;

inline bool stopped(const SvdProblem& p) { return p.stop && p.stop(p.stop_argument); }

// Householder reduction to bidiagonal form: the diagonal into p.w, the superdiagonal into rv1
// (rv1[0] = 0); t is scratch of m. anorm = max |w_i| + |rv1_i|.
const char* bidiagonalize(const SvdProblem& p, double* rv1, double* t, double& anorm);
// V from the right reflections stored in the rows of a; t is scratch of n.
const char* accumulate_right(const SvdProblem& p, const double* rv1, double* t);
// U in place of the left reflections stored in the columns of a.
const char* accumulate_left(const SvdProblem& p);
// QR sweeps on the bidiagonal until every superdiagonal element is negligible.
const char* diagonalize(const SvdProblem& p, double* rv1, double anorm);

// ---- Column loops, for code compiled once per vector width W --------------------------------

// Element e of the interleave of a and b in runs of D elements: the low (or high) run of each
// pair of runs of a, then that of b.
constexpr int interleave_index(int w, int d, bool high, int e) {
  const int base = e / (2 * d) * 2 * d + (high ? d : 0);
  const int pos = e % (2 * d);
  return pos < d ? base + pos : w + base + pos - d;
}

template <int W, int D, bool High, int... E>
TS_INLINE void interleave(vec<W>& out, const vec<W>& a, const vec<W>& b,
                          std::integer_sequence<int, E...>) {
  out = __builtin_shufflevector(a, b, interleave_index(W, D, High, E)...);
}

template <int W, int D>
TS_INLINE void transpose_stage(vec<W>* r) {
  constexpr auto elements = std::make_integer_sequence<int, W>();
#pragma GCC unroll 8
  for (int i = 0; i < W; ++i) {
    if (i & D) continue;
    const vec<W> a = r[i];
    const vec<W> b = r[i + D];
    interleave<W, D, false>(r[i], a, b, elements);
    interleave<W, D, true>(r[i + D], a, b, elements);
  }
}

// r[e][q] <- r[q][e].
template <int W>
TS_INLINE void transpose(vec<W>* r) {
  transpose_stage<W, 1>(r);
  if constexpr (W > 2) transpose_stage<W, 2>(r);
  if constexpr (W > 4) transpose_stage<W, 4>(r);
}

// For the kGroups W columns c_q = c + q ld: first, when Update, c_q[r] += t[r] coef[q]; then
// out[q] = sum over r < len of x[r] c_q[r], summed from 0.0 in the order of r. The products of
// W rows by W columns are transposed in registers, so that each vector addition takes one row
// into the sums of W columns.
template <int W, bool Update>
TS_INLINE void update_and_dot_block(const double* x, double* c, int64_t ld, int64_t len,
                                    const double* t, const double* coef, double* out) {
  vec<W> sum[kGroups] = {};
  int64_t r = 0;
  for (; r + W <= len; r += W) {
    vec<W> xr, tr = {};
    load<W>(xr, x + r);
    if constexpr (Update) load<W>(tr, t + r);
#pragma GCC unroll 2
    for (int g = 0; g < kGroups; ++g) {
      vec<W> p[W];
#pragma GCC unroll 8
      for (int q = 0; q < W; ++q) {
        double* cq = c + (g * W + q) * ld + r;
        vec<W> y;
        load<W>(y, cq);
        if constexpr (Update) {
          y = y + tr * coef[g * W + q];
          store<W>(cq, y);
        }
        p[q] = xr * y;
      }
      transpose<W>(p);
#pragma GCC unroll 8
      for (int e = 0; e < W; ++e) sum[g] = sum[g] + p[e];
    }
  }
  double s[kGroups * W];
  std::memcpy(s, sum, sizeof s);
  for (; r < len; ++r) {
    for (int q = 0; q < kGroups * W; ++q) {
      double& y = c[q * ld + r];
      if constexpr (Update) y += t[r] * coef[q];
      s[q] += x[r] * y;
    }
  }
  std::memcpy(out, s, sizeof s);
}

// out[q] = sum over r < len of x[r] c_q[r], c_q = c + q ld, for q < B, as B independent
// chains.
template <int B>
TS_INLINE void dots_block(const double* x, const double* c, int64_t ld, int64_t len, double* out) {
  double s[B];
#pragma GCC unroll 8
  for (int q = 0; q < B; ++q) s[q] = 0.0;
  for (int64_t r = 0; r < len; ++r) {
    const double xr = x[r];
#pragma GCC unroll 8
    for (int q = 0; q < B; ++q) s[q] += xr * c[q * ld + r];
  }
#pragma GCC unroll 8
  for (int q = 0; q < B; ++q) out[q] = s[q];
}

// y += s x, element by element.
TS_INLINE void add_multiple(double* __restrict y, const double* __restrict x, double s,
                            int64_t len) {
  for (int64_t r = 0; r < len; ++r) y[r] += s * x[r];
}

// The columns c_q (stride ld, q < count), rows [0, len): when Update, first c_q += coef[q] t;
// then c_q += finish(x . c_q) y. The products of a column with x over [dot_from, len) (from
// dot_from = 0 with Update). Columns go in blocks of kGroups W.
template <int W, bool Update, class Finish>
TS_INLINE void reflect_columns(const double* x, const double* y, double* c, int64_t ld, int count,
                               int64_t dot_from, int64_t len, const double* t, const double* coef,
                               Finish finish) {
  constexpr int B = kGroups * W;
  double sums[B];
  for (int q0 = 0; q0 < count; q0 += B) {
    double* cq = c + q0 * ld;
    const int b = count - q0 < B ? count - q0 : B;
    if (b == B) {
      update_and_dot_block<W, Update>(x + dot_from, cq + dot_from, ld, len - dot_from, t,
                                      Update ? coef + q0 : nullptr, sums);
    } else {
      if constexpr (Update)
        for (int q = 0; q < b; ++q) add_multiple(cq + q * ld, t, coef[q0 + q], len);
      int q = 0;
      for (; q + 4 <= b; q += 4)
        dots_block<4>(x + dot_from, cq + q * ld + dot_from, ld, len - dot_from, sums + q);
      for (; q < b; ++q)
        dots_block<1>(x + dot_from, cq + q * ld + dot_from, ld, len - dot_from, sums + q);
    }
    for (int q = 0; q < b; ++q) add_multiple(cq + q * ld, y, finish(sums[q]), len);
  }
}

}  // namespace matrixlib_detail::svd
