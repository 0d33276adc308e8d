#include "eigen_symmetric_loops.h"

#include <algorithm>
#include <cstring>

#include "simd_level.h"

namespace eigen_detail {
namespace {

using matrixlib_detail::SimdLevel;
using matrixlib_detail::Vector;

#define TS_INLINE inline __attribute__((always_inline))

// Vectors per block of rows: enough independent chains to hide the latency of an addition.
constexpr int kChains = 4;
// Columns per pass of a block of rows in the symmetric product, which keeps the passes over
// neighbouring columns few enough for the prefetcher.
constexpr int kColumnChunk = 64;
// Tiles of the copies between triangles and transposes.
constexpr int kTile = 32;

template <int W>
using vec_t = typename Vector<W>::type;

// Loads and stores through memcpy (unaligned); vectors are never passed by value, so that the
// calling convention does not depend on the instruction set.
template <int W>
TS_INLINE void load(vec_t<W>& v, const double* p) {
  std::memcpy(&v, p, sizeof v);
}

template <int W>
TS_INLINE void store(double* p, const vec_t<W>& v) {
  std::memcpy(p, &v, sizeof v);
}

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

template <int W, int V>
TS_INLINE void reflect_rows(double* t, int64_t ldt, int j0, int m, const double* u,
                            const double* c) {
  vec_t<W> g[V];
#pragma GCC unroll 4
  for (int v = 0; v < V; ++v) g[v] = vec_t<W>{};
  for (int k = 0; k < m; ++k) {
    const double* col = t + k * ldt + j0;
    const double uk = u[k];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      vec_t<W> x;
      load<W>(x, col + v * W);
      g[v] = g[v] + x * uk;
    }
  }
  for (int k = 0; k < m; ++k) {
    double* col = t + k * ldt + j0;
    const double ck = c[k];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      vec_t<W> x;
      load<W>(x, col + v * W);
      x = x - g[v] * ck;
      store<W>(col + v * W, x);
    }
  }
}

template <int W>
TS_INLINE void reflect_transposed_w(double* t, int64_t ldt, int m, const double* u,
                                    const double* c, double* g) {
  constexpr int rows = kChains * W;
  const int tiled = m - m % rows;
  for (int j0 = 0; j0 < tiled; j0 += rows) reflect_rows<W, kChains>(t, ldt, j0, m, u, c);
  // The rows left over, each with its own chain.
  const int rest = tiled;
  for (int j = rest; j < m; ++j) g[j] = 0.0;
  for (int k = 0; k < m; ++k) {
    const double* col = t + k * ldt;
    for (int j = rest; j < m; ++j) g[j] += u[k] * col[j];
  }
  for (int k = 0; k < m; ++k) {
    double* col = t + k * ldt;
    for (int j = rest; j < m; ++j) col[j] -= g[j] * c[k];
  }
}

// ---- the rotations of a QL sweep ----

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
TS_INLINE void rotate_columns_w(double* z, int64_t ldz, int rows, int l, int m, const double* c,
                                const double* s) {
  int r = 0;
  for (; r + kChains * W <= rows; r += kChains * W) rotate_rows<W, kChains>(z, ldz, r, l, m, c, s);
  for (; r + W <= rows; r += W) rotate_rows<W, 1>(z, ldz, r, l, m, c, s);
  for (; r < rows; ++r) {
    double x = z[r + m * ldz];
    for (int i = m - 1; i >= l; --i) {
      const double y = z[r + i * ldz];
      z[r + (i + 1) * ldz] = s[i] * y + c[i] * x;
      x = c[i] * y - s[i] * x;
    }
    z[r + l * ldz] = x;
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
            (double* t, int64_t ldt, int m, const double* u, const double* c, double* g),
            (t, ldt, m, u, c, g))
TS_DISPATCH(rotate_columns,
            (double* z, int64_t ldz, int rows, int l, int m, const double* c, const double* s),
            (z, ldz, rows, l, m, c, s))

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

__attribute__((target_clones("avx512f", "avx2", "default")))
void rank2_update(double* a, int64_t ld, int rows, int c0, int c1, const double* up,
                  const double* qp) {
  for (int k = c0; k < c1; ++k) {
    double* col = a + k * ld;
    const double qk = qp[k];
    const double uk = up[k];
    for (int j = 0; j < rows; ++j) col[j] -= (up[j] * qk + qp[j] * uk);
  }
}

void update_and_multiply(double* a, int64_t ld, int m, const double* up, const double* qp,
                         const double* u, double* p) {
  if (m > 0) update_and_multiply_any(a, ld, m, up, qp, u, p);
}

void reflect_transposed(double* t, int64_t ldt, int m, const double* u, const double* c,
                        double* g) {
  if (m > 0) reflect_transposed_any(t, ldt, m, u, c, g);
}

void rotate_columns(double* z, int64_t ldz, int rows, int l, int m, const double* c,
                    const double* s) {
  if (rows > 0 && m > l) rotate_columns_any(z, ldz, rows, l, m, c, s);
}

}  // namespace eigen_detail
