// The matrix product's offset sums: an element's terms are summed in blocks, each block on top
// of a power of two (its offset) at least 4 * BLOCK times larger than any of its terms, so that
// every partial sum stays within a factor of two of the offset. The rounding error of each
// addition is then exactly the running sum's step minus the term (Dekker's fast two-sum), and
// folds with the product's own error into one fused multiply-add: four operations a term where
// a double-double sum takes eight. Each block's sum, less its offset, is added to a
// double-double once; its errors go to a plain second sum.
#pragma once

#include <cstdint>

namespace xfn_detail::offset_sum {

inline constexpr int TILE_ROWS = 8;
inline constexpr int TILE_COLS = 2;
inline constexpr int BLOCK = 64;

// A tile's sums, c * TILE_ROWS + r: the double-double (hi, lo), the blocks' offsets added up,
// and the blocks' sums' magnitudes added up (what the error bound needs).
struct Sums {
  double hi[TILE_ROWS * TILE_COLS];
  double lo[TILE_ROWS * TILE_COLS];
  double offsets[TILE_ROWS * TILE_COLS];
  double magnitude[TILE_ROWS * TILE_COLS];
};

// The tile's operands: a's rows packed row-major by p (TILE_ROWS to a p), the rows' scales
// packed by block (TILE_ROWS to a block: powers of two at least the row's largest magnitude in
// the block), TILE_COLS columns of b and their scales by block (powers of two at least
// 4 * BLOCK times the column's largest magnitude in the block). An offset is a row's scale
// times a column's.
struct Operands {
  const double* packed;
  const double* row_scales;
  const double* columns[TILE_COLS];
  const double* column_scales[TILE_COLS];
  int k;
};

// The portable kernel (Dekker's split for the products' errors) and the AVX2 one give the same
// bits wherever no product underflows.
void tile_portable(const Operands& in, Sums& out);
#if defined(__x86_64__)
void tile_avx2(const Operands& in, Sums& out);
#endif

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
