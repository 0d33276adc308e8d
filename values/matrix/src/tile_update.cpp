#include "tile_update.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "simd_level.h"

namespace matrixlib_detail {
namespace {

// Register tiles of two vectors down by 4 columns: 16 x 4 with eight-double vectors, 8 x 4
// with four-double ones. L is packed 256 rows at a time, which stay in the second-level cache
// while the columns of U pass.
constexpr int64_t kTileCols = 4;
constexpr int64_t kChunkRows = 256;

#define TS_INLINE inline __attribute__((always_inline))

// The element-by-element update, for the edges and when there is no memory for packing.
TS_INLINE void update_plain(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                            int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  for (int64_t j = 0; j < cols; ++j) {
    double* target = c + j * ldc;
    for (int64_t k = 0; k < depth; ++k) {
      const double x = u[k + j * ldu];
      const double* source = l + k * ldl;
      for (int64_t i = 0; i < rows; ++i) target[i] -= source[i] * x;
    }
  }
}

// lp[(t * depth + k) * R + r] = l(t * R + r, k): each tile's rows contiguous step by step.
template <int64_t R>
TS_INLINE void pack_rows(const double* l, int64_t ldl, int64_t rows, int64_t depth, double* lp) {
  for (int64_t t = 0; t < rows; t += R)
    for (int64_t k = 0; k < depth; ++k, lp += R)
      for (int64_t r = 0; r < R; ++r) lp[r] = l[t + r + k * ldl];
}

// up[k * 4 + q] = u(k, q).
TS_INLINE void pack_cols(const double* u, int64_t ldu, int64_t depth, double* up) {
  for (int64_t k = 0; k < depth; ++k)
    for (int64_t q = 0; q < kTileCols; ++q) up[k * kTileCols + q] = u[k + q * ldu];
}

// One (2 W) x 4 tile of C held in registers through the whole depth. Vectors are loaded and
// stored unaligned through memcpy; no function takes or returns one, so the calling
// convention does not depend on the instruction set.
template <int W>
TS_INLINE void tile(double* c, int64_t ldc, const double* lp, const double* up, int64_t depth) {
  using vec = typename Vector<W>::type;
  constexpr size_t bytes = sizeof(vec);
  vec a[kTileCols], b[kTileCols];
#pragma GCC unroll 4
  for (int64_t q = 0; q < kTileCols; ++q) {
    std::memcpy(&a[q], c + q * ldc, bytes);
    std::memcpy(&b[q], c + q * ldc + W, bytes);
  }
  for (int64_t k = 0; k < depth; ++k, lp += 2 * W, up += kTileCols) {
    vec x, y;
    std::memcpy(&x, lp, bytes);
    std::memcpy(&y, lp + W, bytes);
#pragma GCC unroll 4
    for (int64_t q = 0; q < kTileCols; ++q) {
      a[q] = a[q] - x * up[q];  // the scalar is broadcast
      b[q] = b[q] - y * up[q];
    }
  }
#pragma GCC unroll 4
  for (int64_t q = 0; q < kTileCols; ++q) {
    std::memcpy(c + q * ldc, &a[q], bytes);
    std::memcpy(c + q * ldc + W, &b[q], bytes);
  }
}

template <int W>
TS_INLINE void subtract_product_tiled(double* c, int64_t ldc, const double* l, int64_t ldl,
                                      const double* u, int64_t ldu, int64_t rows, int64_t cols,
                                      int64_t depth, double* work) {
  constexpr int64_t tile_rows = 2 * W;
  const int64_t tiled_rows = rows - rows % tile_rows;
  const int64_t tiled_cols = cols - cols % kTileCols;
  std::unique_ptr<double[]> own;
  if (work == nullptr) {
    own.reset(new (std::nothrow) double[static_cast<size_t>(product_work(rows, depth))]);
    work = own.get();
  }
  if (work == nullptr) {
    update_plain(c, ldc, l, ldl, u, ldu, rows, cols, depth);
    return;
  }
  double* const lp = work;
  double* const up = work + std::min(rows, kChunkRows) * depth;
  for (int64_t i0 = 0; i0 < tiled_rows; i0 += kChunkRows) {
    const int64_t mc = std::min(kChunkRows, tiled_rows - i0);
    pack_rows<tile_rows>(l + i0, ldl, mc, depth, lp);
    for (int64_t j0 = 0; j0 < tiled_cols; j0 += kTileCols) {
      pack_cols(u + j0 * ldu, ldu, depth, up);
      double* target = c + i0 + j0 * ldc;
      for (int64_t t = 0; t < mc; t += tile_rows)
        tile<W>(target + t, ldc, lp + t * depth, up, depth);
    }
  }
  // The columns right of the last whole tile, then the rows below the last whole tile.
  update_plain(c + tiled_cols * ldc, ldc, l, ldl, u + tiled_cols * ldu, ldu, tiled_rows,
               cols - tiled_cols, depth);
  update_plain(c + tiled_rows, ldc, l + tiled_rows, ldl, u, ldu, rows - tiled_rows, cols, depth);
}

using Update = void (*)(double*, int64_t, const double*, int64_t, const double*, int64_t,
                        int64_t, int64_t, int64_t, double*);

__attribute__((target("avx512f"))) void update_avx512(double* c, int64_t ldc, const double* l,
                                                      int64_t ldl, const double* u, int64_t ldu,
                                                      int64_t rows, int64_t cols, int64_t depth, double* work) {
  subtract_product_tiled<8>(c, ldc, l, ldl, u, ldu, rows, cols, depth, work);
}

__attribute__((target("avx2"))) void update_avx2(double* c, int64_t ldc, const double* l,
                                                int64_t ldl, const double* u, int64_t ldu,
                                                int64_t rows, int64_t cols, int64_t depth, double* work) {
  subtract_product_tiled<4>(c, ldc, l, ldl, u, ldu, rows, cols, depth, work);
}

void update_baseline(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                     int64_t ldu, int64_t rows, int64_t cols, int64_t depth, double* work) {
  subtract_product_tiled<2>(c, ldc, l, ldl, u, ldu, rows, cols, depth, work);
}

TS_INLINE void subtract_multiple_loop(double* y, const double* x, double s, int64_t count) {
  for (int64_t i = 0; i < count; ++i) y[i] -= x[i] * s;
}

__attribute__((target("avx512f"))) void subtract_multiple_avx512(double* y, const double* x,
                                                                 double s, int64_t count) {
  subtract_multiple_loop(y, x, s, count);
}

__attribute__((target("avx2"))) void subtract_multiple_avx2(double* y, const double* x, double s,
                                                           int64_t count) {
  subtract_multiple_loop(y, x, s, count);
}

void subtract_multiple_baseline(double* y, const double* x, double s, int64_t count) {
  subtract_multiple_loop(y, x, s, count);
}

}  // namespace

void subtract_multiple(double* y, const double* x, double s, int64_t count) {
  switch (simd_level()) {
    case SimdLevel::Avx512: return subtract_multiple_avx512(y, x, s, count);
    case SimdLevel::Avx2: return subtract_multiple_avx2(y, x, s, count);
    default: return subtract_multiple_baseline(y, x, s, count);
  }
}

int64_t product_work(int64_t rows, int64_t depth) {
  return (std::min(std::max<int64_t>(rows, 1), kChunkRows) + kTileCols) * depth;
}

void subtract_product(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                      int64_t ldu, int64_t rows, int64_t cols, int64_t depth) {
  subtract_product(c, ldc, l, ldl, u, ldu, rows, cols, depth, nullptr);
}

void subtract_product(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                      int64_t ldu, int64_t rows, int64_t cols, int64_t depth, double* work) {
  if (rows <= 0 || cols <= 0 || depth <= 0) return;
  const SimdLevel level = simd_level();
  const Update update = level == SimdLevel::Avx512 ? update_avx512
                        : level == SimdLevel::Avx2 ? update_avx2
                                                   : update_baseline;
  update(c, ldc, l, ldl, u, ldu, rows, cols, depth, work);
}

}  // namespace matrixlib_detail
