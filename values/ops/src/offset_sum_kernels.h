// The matrix product's tile kernels. Offset sums: an element's terms are summed in blocks, each
// block on top of a power of two (its offset) at least 4 * BLOCK times larger than any of its
// terms, so that every partial sum stays within a factor of two of the offset. Each step adds
// its product with one rounding, s = fl(sum + a b) (a fused multiply-add); s - sum is then exact,
// and the step's error a b - (s - sum), rounded once (a fused multiply-subtract), goes to a plain
// second sum: four operations a term where a double-double sum takes eight. Each block's sum,
// less its offset, is added to a double-double once, its errors to the second word. The
// double-double tile sums term by term for the elements the offset sums cannot carry.
//
// Each vector level (offset_sum_tiles.inc, compiled once per level) runs the same operations
// in the same order on every lane, so every level gives the same bits.
#pragma once

#include <cstdint>

namespace xfn_detail::offset_sum {

inline constexpr int TILE_ROWS = 16;
inline constexpr int TILE_COLS = 6;
inline constexpr int BLOCK = 64;

// A tile's offset sums, c * TILE_ROWS + r: the double-double (hi, lo), the blocks' offsets
// added up, and the blocks' sums' magnitudes added up (what the error bound needs).
struct Sums {
  double hi[TILE_ROWS * TILE_COLS];
  double lo[TILE_ROWS * TILE_COLS];
  double offsets[TILE_ROWS * TILE_COLS];
  double magnitude[TILE_ROWS * TILE_COLS];
};

// A tile's double-double sums term by term, c * TILE_ROWS + r (of the columns asked for).
struct DoubleDoubleSums {
  double hi[TILE_ROWS * TILE_COLS];
  double lo[TILE_ROWS * TILE_COLS];
};

// The tile's operands: a's rows packed row-major by p (TILE_ROWS to a p), the rows' scales
// packed by block (TILE_ROWS to a block: powers of two at least the row's largest magnitude in
// the block), TILE_COLS columns of b and their scales by block (powers of two at least
// 4 * BLOCK times the column's largest magnitude in the block). An offset is a row's scale
// times a column's. Only the first rows and cols of the tile are c's: the offset sums may
// leave the elements past them (the padding) unset.
struct Operands {
  const double* packed;
  const double* row_scales;
  const double* columns[TILE_COLS];
  const double* column_scales[TILE_COLS];
  int k;
  int rows = TILE_ROWS;
  int cols = TILE_COLS;
};

// One vector level's kernels. double_double sums the columns c whose bit 1 << c is set in
// columns (at least those: a level may sum neighbours with them). finish adds a whole tile's offset sums to c (ldc apart) as the
// element-by-element finishing does, with the same operations (the bound's factors are
// OffsetBound's): false, c untouched, unless every element's bound holds and every new value
// is finite. Null: element by element.
struct TileKernels {
  void (*offset)(const Operands& in, Sums& out);
  void (*double_double)(const Operands& in, unsigned columns, DoubleDoubleSums& out);
  bool (*finish)(double* c, int64_t ldc, const Sums& sums, double per_offset,
                 double per_magnitude, bool subtract);
};

// Vector levels, narrowest first. Portable: two-double vectors (SSE2 on x86-64), Dekker's split
// for the products' errors and the library's fused multiply-add for the rare steps that need
// it (the same bits as the fused levels wherever no product underflows and no factor is within
// 2^27 of the overflow threshold), element-by-element finishing. Avx2 and Avx512 need fused
// multiply-adds too.
enum class TileLevel { Portable, Avx2, Avx512 };

// The processor's widest level.
TileLevel cpu_tile_level();

// The kernels of `level`, or of the processor's widest level if it lacks `level`.
const TileKernels& tile_kernels(TileLevel level);

// Each level's table (offset_sum_kernels.cpp, offset_sum_avx2.cpp, offset_sum_avx512.cpp; the
// last two on x86-64 only): for tile_kernels.
const TileKernels& portable_tiles();
const TileKernels& avx2_tiles();
const TileKernels& avx512_tiles();

// A power of two at least |x| (0 for 0); x must be finite.
double scale_above(double x);

// Whether an element's offset sum (k terms) is exact but for errors below 2^-20 of its last
// place: then it rounds as the exact sum does (as the double-double does) but within that
// distance of halfway between two doubles.
class OffsetBound {
 public:
  // With u = 2^-53 and nb blocks: each block's errors are below 1.04 BLOCK^2 u^2 offset, adding
  // the blocks to the double-double below 1.03 (nb + 1) u^2 (nb magnitude + 1.04 BLOCK offsets).
  explicit OffsetBound(int k) {
    constexpr double uu = 0x1p-106;
    const double nb = (k + BLOCK - 1) / BLOCK;
    per_offset_ = 1.1 * uu * (BLOCK * BLOCK + (nb + 1) * BLOCK);
    per_magnitude_ = 1.1 * uu * (nb + 1) * nb;
  }
  bool holds(double hi, double offsets, double magnitude) const {
    return per_offset_ * offsets + per_magnitude_ * magnitude <= 0x1p-73 * (hi < 0 ? -hi : hi);
  }
  double per_offset() const { return per_offset_; }
  double per_magnitude() const { return per_magnitude_; }

 private:
  double per_offset_, per_magnitude_;
};

}  // namespace xfn_detail::offset_sum
