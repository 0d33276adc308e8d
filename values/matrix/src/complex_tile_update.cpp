#include "complex_tile_update.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "simd_level.h"

namespace matrixlib_detail {
namespace {

// Register tiles of one vector down by 4 columns, both parts: 8 x 4 with eight-double
// vectors, 4 x 4 with four-double ones, 2 x 4 with the baseline. L is packed 256 rows at a
// time.
constexpr int64_t kTileCols = 4;
constexpr int64_t kChunkRows = 256;

#define TS_INLINE inline __attribute__((always_inline))

struct Planes {
  double* re;
  double* im;
};
struct ConstPlanes {
  const double* re;
  const double* im;
};

TS_INLINE void update_plain(Planes c, int64_t ldc, ConstPlanes l, int64_t ldl, ConstPlanes u,
                            int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  for (int64_t j = 0; j < cols; ++j) {
    double* tr = c.re + j * ldc;
    double* ti = c.im + j * ldc;
    for (int64_t k = 0; k < depth; ++k) {
      const double xr = u.re[k + j * ldu];
      const double xi = u.im[k + j * ldu];
      const double* sr = l.re + k * ldl;
      const double* si = l.im + k * ldl;
      for (int64_t i = 0; i < rows; ++i) {
        const double pr = sr[i] * xr - si[i] * xi;
        const double pi = sr[i] * xi + si[i] * xr;
        tr[i] -= pr;
        ti[i] -= pi;
      }
    }
  }
}

// lp holds, tile by tile and step by step, R real parts then R imaginary parts.
template <int64_t R>
TS_INLINE void pack_rows(ConstPlanes l, int64_t ldl, int64_t rows, int64_t depth, double* lp) {
  for (int64_t t = 0; t < rows; t += R)
    for (int64_t k = 0; k < depth; ++k, lp += 2 * R)
      for (int64_t r = 0; r < R; ++r) {
        lp[r] = l.re[t + r + k * ldl];
        lp[R + r] = l.im[t + r + k * ldl];
      }
}

// up[k * 8 + q] = u_r(k, q), up[k * 8 + 4 + q] = u_i(k, q).
TS_INLINE void pack_cols(ConstPlanes u, int64_t ldu, int64_t depth, double* up) {
  for (int64_t k = 0; k < depth; ++k)
    for (int64_t q = 0; q < kTileCols; ++q) {
      up[k * 2 * kTileCols + q] = u.re[k + q * ldu];
      up[k * 2 * kTileCols + kTileCols + q] = u.im[k + q * ldu];
    }
}

template <int W>
TS_INLINE void tile(Planes c, int64_t ldc, const double* lp, const double* up, int64_t depth) {
  using vec = typename Vector<W>::type;
  constexpr size_t bytes = sizeof(vec);
  vec ar[kTileCols], ai[kTileCols];
#pragma GCC unroll 4
  for (int64_t q = 0; q < kTileCols; ++q) {
    std::memcpy(&ar[q], c.re + q * ldc, bytes);
    std::memcpy(&ai[q], c.im + q * ldc, bytes);
  }
  for (int64_t k = 0; k < depth; ++k, lp += 2 * W, up += 2 * kTileCols) {
    vec xr, xi;
    std::memcpy(&xr, lp, bytes);
    std::memcpy(&xi, lp + W, bytes);
#pragma GCC unroll 4
    for (int64_t q = 0; q < kTileCols; ++q) {
      const double ur = up[q];
      const double ui = up[kTileCols + q];
      const vec pr = xr * ur - xi * ui;  // the scalars are broadcast
      const vec pi = xr * ui + xi * ur;
      ar[q] = ar[q] - pr;
      ai[q] = ai[q] - pi;
    }
  }
#pragma GCC unroll 4
  for (int64_t q = 0; q < kTileCols; ++q) {
    std::memcpy(c.re + q * ldc, &ar[q], bytes);
    std::memcpy(c.im + q * ldc, &ai[q], bytes);
  }
}

template <int W>
TS_INLINE void subtract_tiled(Planes c, int64_t ldc, ConstPlanes l, int64_t ldl, ConstPlanes u,
                              int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  const int64_t tiled_rows = rows - rows % W;
  const int64_t tiled_cols = cols - cols % kTileCols;
  const int64_t chunk = std::min(tiled_rows, kChunkRows);
  std::unique_ptr<double[]> lp(new (std::nothrow) double[2 * std::max<int64_t>(chunk, 1) * depth]);
  std::unique_ptr<double[]> up(new (std::nothrow) double[2 * kTileCols * depth]);
  if (!lp || !up) {
    update_plain(c, ldc, l, ldl, u, ldu, rows, cols, depth);
    return;
  }
  for (int64_t i0 = 0; i0 < tiled_rows; i0 += kChunkRows) {
    const int64_t mc = std::min(kChunkRows, tiled_rows - i0);
    pack_rows<W>({l.re + i0, l.im + i0}, ldl, mc, depth, lp.get());
    for (int64_t j0 = 0; j0 < tiled_cols; j0 += kTileCols) {
      pack_cols({u.re + j0 * ldu, u.im + j0 * ldu}, ldu, depth, up.get());
      for (int64_t t = 0; t < mc; t += W) {
        const int64_t at = i0 + t + j0 * ldc;
        tile<W>({c.re + at, c.im + at}, ldc, lp.get() + 2 * t * depth, up.get(), depth);
      }
    }
  }
  // The columns right of the last whole tile, then the rows below the last whole tile.
  const int64_t right = tiled_cols * ldc;
  update_plain({c.re + right, c.im + right}, ldc, l, ldl,
               {u.re + tiled_cols * ldu, u.im + tiled_cols * ldu}, ldu, tiled_rows,
               cols - tiled_cols, depth);
  update_plain({c.re + tiled_rows, c.im + tiled_rows}, ldc,
               {l.re + tiled_rows, l.im + tiled_rows}, ldl, u, ldu, rows - tiled_rows, cols,
               depth);
}

using Update = void (*)(Planes, int64_t, ConstPlanes, int64_t, ConstPlanes, int64_t, int64_t,
                        int64_t, int64_t);

__attribute__((target("avx512f"))) void update_avx512(Planes c, int64_t ldc, ConstPlanes l,
                                                      int64_t ldl, ConstPlanes u, int64_t ldu,
                                                      int64_t rows, int64_t cols, int64_t depth) {
  subtract_tiled<8>(c, ldc, l, ldl, u, ldu, rows, cols, depth);
}

__attribute__((target("avx2"))) void update_avx2(Planes c, int64_t ldc, ConstPlanes l,
                                                int64_t ldl, ConstPlanes u, int64_t ldu,
                                                int64_t rows, int64_t cols, int64_t depth) {
  subtract_tiled<4>(c, ldc, l, ldl, u, ldu, rows, cols, depth);
}

void update_baseline(Planes c, int64_t ldc, ConstPlanes l, int64_t ldl, ConstPlanes u,
                     int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  subtract_tiled<2>(c, ldc, l, ldl, u, ldu, rows, cols, depth);
}

TS_INLINE void subtract_complex_multiple_loop(double* yr, double* yi, const double* xr,
                                              const double* xi, double sr, double si,
                                              int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    const double pr = xr[i] * sr - xi[i] * si;
    const double pi = xr[i] * si + xi[i] * sr;
    yr[i] -= pr;
    yi[i] -= pi;
  }
}

__attribute__((target("avx512f"))) void subtract_complex_multiple_avx512(
    double* yr, double* yi, const double* xr, const double* xi, double sr, double si,
    int64_t count) {
  subtract_complex_multiple_loop(yr, yi, xr, xi, sr, si, count);
}

__attribute__((target("avx2"))) void subtract_complex_multiple_avx2(
    double* yr, double* yi, const double* xr, const double* xi, double sr, double si,
    int64_t count) {
  subtract_complex_multiple_loop(yr, yi, xr, xi, sr, si, count);
}

void subtract_complex_multiple_baseline(double* yr, double* yi, const double* xr,
                                        const double* xi, double sr, double si, int64_t count) {
  subtract_complex_multiple_loop(yr, yi, xr, xi, sr, si, count);
}

}  // namespace

void subtract_complex_multiple(double* yr, double* yi, const double* xr, const double* xi,
                               double sr, double si, int64_t count) {
  switch (simd_level()) {
    case SimdLevel::Avx512: return subtract_complex_multiple_avx512(yr, yi, xr, xi, sr, si, count);
    case SimdLevel::Avx2: return subtract_complex_multiple_avx2(yr, yi, xr, xi, sr, si, count);
    default: return subtract_complex_multiple_baseline(yr, yi, xr, xi, sr, si, count);
  }
}

void subtract_complex_product(double* cr, double* ci, int64_t ldc, const double* lr,
                              const double* li, int64_t ldl, const double* ur, const double* ui,
                              int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  const SimdLevel level = simd_level();
  const Update update = level == SimdLevel::Avx512 ? update_avx512
                        : level == SimdLevel::Avx2 ? update_avx2
                                                   : update_baseline;
  update({cr, ci}, ldc, {lr, li}, ldl, {ur, ui}, ldu, rows, cols, depth);
}

}  // namespace matrixlib_detail
