#include "compensated_product.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "error_free.h"
#include "offset_sum_kernels.h"

namespace xfn_detail {

namespace {

using offset_sum::TILE_COLS;
using offset_sum::TILE_ROWS;

// a's rows i .. i + TILE_ROWS - 1 packed row-major by p (zeros past m): the tile kernels read
// them in order.
void pack_rows(std::vector<double>& out, const double* a, int64_t lda, int m, int k, int i) {
  const int rows = std::min(TILE_ROWS, m - i);
  out.resize(static_cast<size_t>(k) * TILE_ROWS);
  for (int p = 0; p < k; ++p) {
    double* to = out.data() + static_cast<size_t>(p) * TILE_ROWS;
    const double* from = a + i + p * lda;
    if (rows == TILE_ROWS) {
      std::memcpy(to, from, TILE_ROWS * sizeof(double));
    } else {
      for (int r = 0; r < TILE_ROWS; ++r) to[r] = r < rows ? from[r] : 0.0;
    }
  }
}

// Asks for the cache line of p. On x86-64 written out: gcc drops __builtin_prefetch here.
void fetch(const double* p) {
#if defined(__x86_64__)
  asm volatile("prefetcht0 %0" : : "m"(*p));
#else
  __builtin_prefetch(p);
#endif
}

// Asks for the cache lines of a tile of c (rows x cols, ldc apart) while its sums are worked
// out: by the time they are added to c, c's elements (each line touched once in the whole
// product) are no longer a miss each.
void prefetch_tile(const double* c, int64_t ldc, int rows, int cols) {
  constexpr int LINE = 64 / sizeof(double);
  for (int q = 0; q < cols; ++q) {
    const double* column = c + q * ldc;
    for (int r = 0; r < rows; r += LINE) fetch(column + r);
    fetch(column + rows - 1);
  }
}

// c ± (hi + lo), rounded once more than the sum itself; false when not finite.
bool add_sum(double& c, double hi, double lo, bool subtract) {
  if (subtract) {
    hi = -hi;
    lo = -lo;
  }
  double s, e;
  two_sum(c, hi, s, e);
  const double value = s + (e + lo);
  if (!std::isfinite(value) || !std::isfinite(hi) || !std::isfinite(lo)) return false;
  c = value;
  return true;
}

// The largest magnitudes of LANES sequences, added LANES values at a time, and for each a NaN
// in not_finite if any of its values is infinite or NaN (an infinity or a NaN times 0 is a NaN,
// any other magnitude times 0 is 0). No branches: two-double vectors on any processor.
template <int LANES>
class LaneMaxima {
  typedef double D2 __attribute__((vector_size(16)));
  typedef int64_t I2 __attribute__((vector_size(16)));
  static_assert(LANES % 2 == 0);

 public:
  void add(const double* x) {
#pragma GCC unroll 16
    for (int v = 0; v < LANES / 2; ++v) {
      D2 m;
      std::memcpy(&m, x + 2 * v, sizeof m);
      m = (D2)((I2)m & 0x7FFFFFFFFFFFFFFF);
      not_finite_[v] += m * 0.0;
      const I2 above = m > largest_[v];
      largest_[v] = (D2)((above & (I2)m) | (~above & (I2)largest_[v]));
    }
  }
  double largest(int r) const { return largest_[r / 2][r % 2]; }
  double not_finite(int r) const { return not_finite_[r / 2][r % 2]; }

 private:
  D2 largest_[LANES / 2] = {}, not_finite_[LANES / 2] = {};
};

// The scale of a block whose largest magnitude is `largest` (not_finite: as LaneMaxima's),
// times factor, 0 for a value not finite; false unless it is in the offset sums' range (0 or
// 2^-400 .. 2^400) and finite.
bool block_scale(double largest, double not_finite, double factor, double& scale) {
  const bool finite = not_finite == 0;
  scale = finite ? offset_sum::scale_above(largest) * factor : 0.0;
  return finite && (scale == 0 || (scale >= 0x1p-400 && scale <= 0x1p400));
}

// The scales of the TILE_ROWS interleaved rows of a packed tile by block of offset_sum::BLOCK
// to out[block * TILE_ROWS + r]; fits[r]: whether all of row r's are in range.
void row_scales(const double* packed, int k, double* out, bool* fits) {
  for (int r = 0; r < TILE_ROWS; ++r) fits[r] = true;
  for (int p0 = 0, block = 0; p0 < k; p0 += offset_sum::BLOCK, ++block) {
    LaneMaxima<TILE_ROWS> maxima;
    for (int p = p0; p < std::min(k, p0 + offset_sum::BLOCK); ++p) maxima.add(packed + static_cast<int64_t>(p) * TILE_ROWS);
    for (int r = 0; r < TILE_ROWS; ++r)
      fits[r] = block_scale(maxima.largest(r), maxima.not_finite(r), 1.0, out[block * TILE_ROWS + r]) && fits[r];
  }
}

// The scales of a column x[0 .. k) by block, times factor, to out[block]; whether all are in
// range. Eight partial maxima a block (the rest of it padded with zeros), then their largest.
bool column_scales(const double* x, int k, double factor, double* out) {
  constexpr int LANES = 8;
  bool fits = true;
  for (int p0 = 0, block = 0; p0 < k; p0 += offset_sum::BLOCK, ++block) {
    const int p1 = std::min(k, p0 + offset_sum::BLOCK);
    LaneMaxima<LANES> maxima;
    int p = p0;
    for (; p + LANES <= p1; p += LANES) maxima.add(x + p);
    if (p < p1) {
      double rest[LANES] = {};
      std::copy(x + p, x + p1, rest);
      maxima.add(rest);
    }
    double largest = 0, not_finite = 0;
    for (int r = 0; r < LANES; ++r) {
      largest = std::max(largest, maxima.largest(r));
      not_finite += maxima.not_finite(r);
    }
    fits = block_scale(largest, not_finite, factor, out[block]) && fits;
  }
  return fits;
}

offset_sum::TileLevel product_tile_level(ProductKernel choice) {
  switch (choice) {
    case ProductKernel::Portable: return offset_sum::TileLevel::Portable;
    case ProductKernel::Avx2: return offset_sum::TileLevel::Avx2;
    case ProductKernel::Avx512: return offset_sum::TileLevel::Avx512;
    case ProductKernel::Best: break;
  }
  return offset_sum::cpu_tile_level();
}

}  // namespace

bool product_kernel_available(ProductKernel choice) {
  return product_tile_level(choice) <= offset_sum::cpu_tile_level();
}

std::vector<int64_t> compensated_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                                         int64_t ldb, int m, int k, int n, bool subtract,
                                         ProductKernel choice) {
  namespace os = offset_sum;
  const os::TileKernels& tiles = os::tile_kernels(product_tile_level(choice));
  const int blocks = (k + os::BLOCK - 1) / os::BLOCK;
  std::vector<double> scales_of_columns(static_cast<size_t>(blocks) * n);
  std::unique_ptr<bool[]> column_fits(new bool[static_cast<size_t>(n)]);
  for (int j = 0; j < n; ++j)
    column_fits[j] = column_scales(b + j * ldb, k, 4.0 * os::BLOCK, scales_of_columns.data() + static_cast<size_t>(j) * blocks);
  const os::OffsetBound bound(k);
  std::vector<int64_t> left;
  std::vector<double> packed, scales_of_rows(static_cast<size_t>(blocks) * TILE_ROWS);
  std::vector<double> zeros(static_cast<size_t>(std::max(k, blocks)), 0.0);
  os::DoubleDoubleSums sums;
  os::Sums offset_sums;
  for (int i = 0; i < m; i += TILE_ROWS) {
    pack_rows(packed, a, lda, m, k, i);
    const int rows = std::min(TILE_ROWS, m - i);
    bool row_fits[TILE_ROWS];
    row_scales(packed.data(), k, scales_of_rows.data(), row_fits);
    const bool all_rows_fit = std::all_of(std::begin(row_fits), std::end(row_fits), [](bool f) { return f; });
    const bool any_row_fits = std::any_of(row_fits, row_fits + rows, [](bool f) { return f; });
    for (int j = 0; j < n; j += TILE_COLS) {
      const int cols = std::min(TILE_COLS, n - j);
      os::Operands in{packed.data(), scales_of_rows.data(), {}, {}, k, rows, cols};
      bool any_fits = false, all_fit = all_rows_fit && rows == TILE_ROWS && cols == TILE_COLS;
      for (int q = 0; q < TILE_COLS; ++q) {
        in.columns[q] = q < cols ? b + (j + q) * ldb : zeros.data();
        in.column_scales[q] = q < cols ? scales_of_columns.data() + static_cast<size_t>(j + q) * blocks : zeros.data();
        any_fits = any_fits || (q < cols && column_fits[j + q] && any_row_fits);
        all_fit = all_fit && q < cols && column_fits[j + q];
      }
      prefetch_tile(c + i + j * ldc, ldc, rows, cols);
      if (any_fits) tiles.offset(in, offset_sums);
      if (all_fit && tiles.finish &&
          tiles.finish(c + i + j * ldc, ldc, offset_sums, bound.per_offset(), bound.per_magnitude(), subtract))
        continue;
      // Whether each element's offset sum holds; the columns with one that does not take the
      // double-double sums.
      bool holds[TILE_COLS][TILE_ROWS];
      unsigned double_double_columns = 0;
      for (int q = 0; q < cols; ++q)
        for (int r = 0; r < rows; ++r) {
          const int x = q * TILE_ROWS + r;
          holds[q][r] = column_fits[j + q] && row_fits[r] &&
                        bound.holds(offset_sums.hi[x], offset_sums.offsets[x], offset_sums.magnitude[x]);
          if (!holds[q][r]) double_double_columns |= 1u << q;
        }
      if (double_double_columns != 0) tiles.double_double(in, double_double_columns, sums);
      for (int q = 0; q < cols; ++q)
        for (int r = 0; r < rows; ++r) {
          const int x = q * TILE_ROWS + r;
          const bool offset = holds[q][r];
          const int64_t at = i + r + (j + q) * ldc;
          if (!add_sum(c[at], offset ? offset_sums.hi[x] : sums.hi[x], offset ? offset_sums.lo[x] : sums.lo[x],
                       subtract))
            left.push_back(at);
        }
    }
  }
  return left;
}

}  // namespace xfn_detail
