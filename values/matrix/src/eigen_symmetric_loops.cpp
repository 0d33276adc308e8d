#include "eigen_symmetric_loops.h"

#include <algorithm>
#include <cstring>

#include "simd_level.h"

namespace eigen_detail {
namespace {

using matrixlib_detail::SimdLevel;
using matrixlib_detail::load;
using matrixlib_detail::store;
template <int W>
using vec_t = matrixlib_detail::vec<W>;

#define TS_INLINE inline __attribute__((always_inline))

// Vectors per block of rows: enough independent chains to hide the latency of an addition.
constexpr int kChains = 4;
// Columns per pass of a block of rows in the symmetric product, which keeps the passes over
// neighbouring columns few enough for the prefetcher.
constexpr int kColumnChunk = 64;
// Tiles of the copies between triangles and transposes.
constexpr int kTile = 32;

// ---- the symmetric product with the pending update of the previous step ----

template <int W, bool Pending>
TS_INLINE void update_and_multiply_rows(double* a, int64_t ld, int j0, int k0, int k1,
                                        const double* up, const double* qp, const double* u,
                                        double* p) {
  vec_t<W> uj[kChains], qj[kChains], acc[kChains];
#pragma GCC unroll 4
  for (int v = 0; v < kChains; ++v) {
    if (Pending) {
      load<W>(uj[v], up + j0 + v * W);
      load<W>(qj[v], qp + j0 + v * W);
    }
    load<W>(acc[v], p + j0 + v * W);
  }
  for (int k = k0; k < k1; ++k) {
    double* col = a + k * ld + j0;
    const double uk = u[k];
#pragma GCC unroll 4
    for (int v = 0; v < kChains; ++v) {
      vec_t<W> x;
      load<W>(x, col + v * W);
      if (Pending) {
        x = x - (uj[v] * qp[k] + qj[v] * up[k]);
        store<W>(col + v * W, x);
      }
      acc[v] = acc[v] + x * uk;
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < kChains; ++v) store<W>(p + j0 + v * W, acc[v]);
}

template <bool Pending>
TS_INLINE void update_and_multiply_row(double* a, int64_t ld, int j, int k0, int k1,
                                       const double* up, const double* qp, const double* u,
                                       double* p) {
  double acc = p[j];
  for (int k = k0; k < k1; ++k) {
    double& x = a[j + k * ld];
    if (Pending) x -= (up[j] * qp[k] + qp[j] * up[k]);
    acc += x * u[k];
  }
  p[j] = acc;
}

template <int W, bool Pending>
TS_INLINE void update_and_multiply_with(double* a, int64_t ld, int m, const double* up,
                                        const double* qp, const double* u, double* p) {
  constexpr int rows = kChains * W;
  const int tiled = m - m % rows;
  std::fill(p, p + m, 0.0);
  for (int k0 = 0; k0 < m; k0 += kColumnChunk) {
    const int k1 = std::min(m, k0 + kColumnChunk);
    for (int j0 = 0; j0 < tiled; j0 += rows)
      update_and_multiply_rows<W, Pending>(a, ld, j0, k0, k1, up, qp, u, p);
    for (int j = tiled; j < m; ++j)
      update_and_multiply_row<Pending>(a, ld, j, k0, k1, up, qp, u, p);
  }
}

template <int W>
TS_INLINE void update_and_multiply_w(double* a, int64_t ld, int m, const double* up,
                                     const double* qp, const double* u, double* p) {
  if (up != nullptr)
    update_and_multiply_with<W, true>(a, ld, m, up, qp, u, p);
  else
    update_and_multiply_with<W, false>(a, ld, m, up, qp, u, p);
}

// ---- the accumulation of the reflections on Q transposed ----

// Rows j0 .. j0 + V W - 1, all below mp: the pending update on columns k < mp, then the
// products on columns k < m.
template <int W, int V, bool Pending, bool Product>
TS_INLINE void reflect_rows(double* t, int64_t ldt, int j0, int mp, const double* gp,
                            const double* cp, int m, const double* u, double* g) {
  vec_t<W> gj[V], acc[V];
#pragma GCC unroll 4
  for (int v = 0; v < V; ++v) {
    if (Pending) load<W>(gj[v], gp + j0 + v * W);
    acc[v] = vec_t<W>{};
  }
  for (int k = 0; k < (Product ? m : mp); ++k) {
    double* col = t + k * ldt + j0;
    const bool update = Pending && k < mp;
    const double ck = update ? cp[k] : 0.0;
    const double uk = Product ? u[k] : 0.0;
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      vec_t<W> x;
      load<W>(x, col + v * W);
      if (update) {
        x = x - gj[v] * ck;
        store<W>(col + v * W, x);
      }
      if (Product) acc[v] = acc[v] + x * uk;
    }
  }
  if (Product) {
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) store<W>(g + j0 + v * W, acc[v]);
  }
}

template <int W, bool Pending, bool Product>
TS_INLINE void reflect_with(double* t, int64_t ldt, int mp, const double* gp, const double* cp,
                            int m, const double* u, double* g) {
  constexpr int rows = kChains * W;
  const int whole = Pending ? mp : m;  // the rows that all take the same operations
  const int tiled = whole - whole % rows;
  for (int j0 = 0; j0 < tiled; j0 += rows)
    reflect_rows<W, kChains, Pending, Product>(t, ldt, j0, mp, gp, cp, m, u, g);
  // The rows left over, down the columns.
  const int last = Product ? m : mp;
  if (Product) std::fill(g + tiled, g + last, 0.0);
  for (int k = 0; k < last; ++k) {
    double* col = t + k * ldt;
    for (int j = tiled; j < last; ++j) {
      if (Pending && j < mp && k < mp) col[j] -= gp[j] * cp[k];
      if (Product) g[j] += u[k] * col[j];
    }
  }
}

template <int W>
TS_INLINE void reflect_transposed_w(double* t, int64_t ldt, int mp, const double* gp,
                                    const double* cp, int m, const double* u, double* g) {
  if (gp != nullptr && u != nullptr)
    reflect_with<W, true, true>(t, ldt, mp, gp, cp, m, u, g);
  else if (gp != nullptr)
    reflect_with<W, true, false>(t, ldt, mp, gp, cp, m, u, g);
  else if (u != nullptr)
    reflect_with<W, false, true>(t, ldt, 0, gp, cp, m, u, g);
}

// ---- the rotations of QL sweeps ----

template <int W, int V>
TS_INLINE void rotate_rows(double* z, int64_t ldz, int r0, int l, int m, const double* c,
                           const double* s) {
  vec_t<W> x[V];
#pragma GCC unroll 4
  for (int v = 0; v < V; ++v) load<W>(x[v], z + m * ldz + r0 + v * W);
  for (int i = m - 1; i >= l; --i) {
    double* zi = z + i * ldz + r0;
    const double ci = c[i];
    const double si = s[i];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      vec_t<W> y;
      load<W>(y, zi + v * W);
      const vec_t<W> w = si * y + ci * x[v];
      store<W>(zi + ldz + v * W, w);
      x[v] = ci * y - si * x[v];
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < V; ++v) store<W>(z + l * ldz + r0 + v * W, x[v]);
}

template <int W>
TS_INLINE void rotate_sweeps_w(double* z, int64_t ldz, int rows, int count, const int* l,
                               const int* m, const double* c, const double* s, int64_t stride) {
  int r = 0;
  for (; r + kChains * W <= rows; r += kChains * W)
    for (int t = 0; t < count; ++t)
      rotate_rows<W, kChains>(z, ldz, r, l[t], m[t], c + t * stride, s + t * stride);
  for (; r + W <= rows; r += W)
    for (int t = 0; t < count; ++t)
      rotate_rows<W, 1>(z, ldz, r, l[t], m[t], c + t * stride, s + t * stride);
  for (; r < rows; ++r) {
    for (int t = 0; t < count; ++t) {
      const double* ct = c + t * stride;
      const double* st = s + t * stride;
      double x = z[r + m[t] * ldz];
      for (int i = m[t] - 1; i >= l[t]; --i) {
        const double y = z[r + i * ldz];
        z[r + (i + 1) * ldz] = st[i] * y + ct[i] * x;
        x = ct[i] * y - st[i] * x;
      }
      z[r + l[t] * ldz] = x;
    }
  }
}

// The rank-two update of rank2_update (the compiler vectorises it for each width).
template <int W>
TS_INLINE void rank2_update_w(double* a, int64_t ld, int rows, int c0, int c1, const double* up,
                              const double* qp) {
  for (int k = c0; k < c1; ++k) {
    double* col = a + k * ld;
    const double qk = qp[k];
    const double uk = up[k];
    for (int j = 0; j < rows; ++j) col[j] -= (up[j] * qk + qp[j] * uk);
  }
}

// Each kernel compiled for AVX-512, AVX2 and the baseline, the first the processor runs
// chosen at each call.
#define TS_DISPATCH(name, params, args)                                              \
  __attribute__((target("avx512f"))) void name##_avx512 params { name##_w<8> args; } \
  __attribute__((target("avx2"))) void name##_avx2 params { name##_w<4> args; }     \
  void name##_baseline params { name##_w<2> args; }                                  \
  void name##_any params {                                                           \
    switch (matrixlib_detail::simd_level()) {                                        \
      case SimdLevel::Avx512:                                                        \
        return name##_avx512 args;                                                   \
      case SimdLevel::Avx2:                                                          \
        return name##_avx2 args;                                                     \
      default:                                                                       \
        return name##_baseline args;                                                 \
    }                                                                                \
  }

TS_DISPATCH(update_and_multiply,
            (double* a, int64_t ld, int m, const double* up, const double* qp, const double* u,
             double* p),
            (a, ld, m, up, qp, u, p))
TS_DISPATCH(reflect_transposed,
            (double* t, int64_t ldt, int mp, const double* gp, const double* cp, int m,
             const double* u, double* g),
            (t, ldt, mp, gp, cp, m, u, g))
TS_DISPATCH(rank2_update,
            (double* a, int64_t ld, int rows, int c0, int c1, const double* up,
             const double* qp),
            (a, ld, rows, c0, c1, up, qp))
TS_DISPATCH(rotate_sweeps,
            (double* z, int64_t ldz, int rows, int count, const int* l, const int* m,
             const double* c, const double* s, int64_t stride),
            (z, ldz, rows, count, l, m, c, s, stride))

#undef TS_DISPATCH

}  // namespace

void mirror_lower(double* a, int64_t ld, int n) {
  for (int k0 = 0; k0 < n; k0 += kTile) {
    const int k1 = std::min(n, k0 + kTile);
    // The diagonal tile, then the tiles below it onto those right of it.
    for (int k = k0; k < k1; ++k)
      for (int j = k + 1; j < k1; ++j) a[k + j * ld] = a[j + k * ld];
    for (int j0 = k1; j0 < n; j0 += kTile)
      transpose(a + k0 + j0 * ld, ld, a + j0 + k0 * ld, ld, k1 - k0, std::min(kTile, n - j0));
  }
}

void transpose(double* dst, int64_t ldd, const double* src, int64_t lds, int rows, int cols) {
  for (int k0 = 0; k0 < cols; k0 += kTile)
    for (int j0 = 0; j0 < rows; j0 += kTile) {
      const int k1 = std::min(cols, k0 + kTile);
      const int j1 = std::min(rows, j0 + kTile);
      for (int k = k0; k < k1; ++k)
        for (int j = j0; j < j1; ++j) dst[j + k * ldd] = src[k + j * lds];
    }
}

void rank2_update(double* a, int64_t ld, int rows, int c0, int c1, const double* up,
                  const double* qp) {
  rank2_update_any(a, ld, rows, c0, c1, up, qp);
}

void update_and_multiply(double* a, int64_t ld, int m, const double* up, const double* qp,
                         const double* u, double* p) {
  if (m > 0) update_and_multiply_any(a, ld, m, up, qp, u, p);
}

void reflect_transposed(double* t, int64_t ldt, int mp, const double* gp, const double* cp,
                        int m, const double* u, double* g) {
  if (gp == nullptr) mp = 0;
  if (u == nullptr) m = 0;
  if (mp > 0 || m > 0) reflect_transposed_any(t, ldt, mp, gp, cp, m, u, g);
}

void rotate_sweeps(double* z, int64_t ldz, int rows, int count, const int* l, const int* m,
                   const double* c, const double* s, int64_t stride) {
  if (rows > 0 && count > 0) rotate_sweeps_any(z, ldz, rows, count, l, m, c, s, stride);
}

}  // namespace eigen_detail
