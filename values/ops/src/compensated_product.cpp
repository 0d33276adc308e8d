#include "compensated_product.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "error_free.h"
#include "offset_sum_kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace xfn_detail {

namespace {

// Rows of a tile (packed together) and its columns.
constexpr int TILE_ROWS = 8;
constexpr int TILE_COLS = 2;

// a's rows i .. i + 7 packed row-major by p (zeros past m): the tile kernels read them in order.
void pack_rows(std::vector<double>& out, const double* a, int64_t lda, int m, int k, int i) {
  const int rows = std::min(TILE_ROWS, m - i);
  out.assign(static_cast<size_t>(k) * TILE_ROWS, 0.0);
  for (int p = 0; p < k; ++p)
    for (int r = 0; r < rows; ++r) out[static_cast<size_t>(p) * TILE_ROWS + r] = a[i + r + p * lda];
}

// The sums of one tile as double-doubles: hi[c * 8 + r], lo[...].
struct TileSums {
  double hi[TILE_ROWS * TILE_COLS];
  double lo[TILE_ROWS * TILE_COLS];
};

// (hi, lo) += x * y: the sum's rounding error comes from two-sum, the product's is folded
// into the second word with the part of two-sum it joins: (prod - z) + prod_err, rounded once,
// which is fl(x y - z) (prod - z is exact in two-sum).
inline void dd_step_portable(double& hi, double& lo, double x, double y) {
  double prod, prod_err;
  two_product(x, y, prod, prod_err);
  const double sum = hi + prod;
  const double z = sum - hi;
  const double tail = (prod - z) + prod_err;
  lo += (hi - (sum - z)) + tail;
  hi = sum;
}

void tile_portable(const double* packed, const double* const b[TILE_COLS], int k, TileSums& out) {
  std::fill(std::begin(out.hi), std::end(out.hi), 0.0);
  std::fill(std::begin(out.lo), std::end(out.lo), 0.0);
  for (int p = 0; p < k; ++p) {
    const double* ap = packed + static_cast<size_t>(p) * TILE_ROWS;
    for (int c = 0; c < TILE_COLS; ++c)
      for (int r = 0; r < TILE_ROWS; ++r)
        dd_step_portable(out.hi[c * TILE_ROWS + r], out.lo[c * TILE_ROWS + r], ap[r], b[c][p]);
  }
}

#if defined(__x86_64__)
#define TS_AVX2 __attribute__((target("avx2,fma")))

// One step of the sum, lane by lane, the portable step's operations: the fused multiply-add
// gives fl(a b - z) directly, so the product's error costs no addition of its own.
TS_AVX2 inline void dd_step(__m256d& hi, __m256d& lo, __m256d a, __m256d b) {
  const __m256d prod = _mm256_mul_pd(a, b);
  const __m256d sum = _mm256_add_pd(hi, prod);
  const __m256d z = _mm256_sub_pd(sum, hi);
  const __m256d tail = _mm256_fmsub_pd(a, b, z);
  const __m256d head = _mm256_sub_pd(hi, _mm256_sub_pd(sum, z));
  hi = sum;
  lo = _mm256_add_pd(lo, _mm256_add_pd(head, tail));
}

TS_AVX2 void tile_avx2(const double* packed, const double* const b[TILE_COLS], int k, TileSums& out) {
  __m256d h00 = _mm256_setzero_pd(), h10 = h00, h01 = h00, h11 = h00;
  __m256d l00 = h00, l10 = h00, l01 = h00, l11 = h00;
  const double* b0 = b[0];
  const double* b1 = b[1];
  for (int p = 0; p < k; ++p) {
    const __m256d a0 = _mm256_loadu_pd(packed + static_cast<size_t>(p) * TILE_ROWS);
    const __m256d a1 = _mm256_loadu_pd(packed + static_cast<size_t>(p) * TILE_ROWS + 4);
    const __m256d x0 = _mm256_broadcast_sd(b0 + p);
    const __m256d x1 = _mm256_broadcast_sd(b1 + p);
    dd_step(h00, l00, a0, x0);
    dd_step(h10, l10, a1, x0);
    dd_step(h01, l01, a0, x1);
    dd_step(h11, l11, a1, x1);
  }
  _mm256_storeu_pd(out.hi + 0, h00);
  _mm256_storeu_pd(out.hi + 4, h10);
  _mm256_storeu_pd(out.hi + 8, h01);
  _mm256_storeu_pd(out.hi + 12, h11);
  _mm256_storeu_pd(out.lo + 0, l00);
  _mm256_storeu_pd(out.lo + 4, l10);
  _mm256_storeu_pd(out.lo + 8, l01);
  _mm256_storeu_pd(out.lo + 12, l11);
}

bool has_avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }

// A whole tile's offset sums added to c as add_sum adds them, four elements to a vector with
// the same operations: false, with c untouched, unless every element's bound holds and every
// new value is finite (the caller then takes the elements one by one).
TS_AVX2 bool finish_tile_avx2(double* c, int64_t ldc, const offset_sum::Sums& sums,
                              const offset_sum::OffsetBound& bound, bool subtract) {
  const __m256d per_offset = _mm256_set1_pd(bound.per_offset());
  const __m256d per_magnitude = _mm256_set1_pd(bound.per_magnitude());
  const __m256d signs = _mm256_set1_pd(-0.0);
  const __m256d flip = subtract ? signs : _mm256_setzero_pd();
  const __m256d largest = _mm256_set1_pd(std::numeric_limits<double>::max());
  constexpr int VECTORS = TILE_ROWS * TILE_COLS / 4;
  __m256d values[VECTORS];
  __m256d good = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  for (int v = 0; v < VECTORS; ++v) {
    const int x = 4 * v;
    const __m256d hi = _mm256_loadu_pd(sums.hi + x);
    const __m256d error = _mm256_add_pd(
        _mm256_mul_pd(per_offset, _mm256_loadu_pd(sums.offsets + x)),
        _mm256_mul_pd(per_magnitude, _mm256_loadu_pd(sums.magnitude + x)));
    const __m256d limit = _mm256_mul_pd(_mm256_set1_pd(0x1p-73), _mm256_andnot_pd(signs, hi));
    good = _mm256_and_pd(good, _mm256_cmp_pd(error, limit, _CMP_LE_OQ));
    const __m256d h = _mm256_xor_pd(hi, flip);
    const __m256d l = _mm256_xor_pd(_mm256_loadu_pd(sums.lo + x), flip);
    const __m256d old = _mm256_loadu_pd(c + (x / TILE_ROWS) * ldc + x % TILE_ROWS);
    const __m256d s = _mm256_add_pd(old, h);
    const __m256d z = _mm256_sub_pd(s, old);
    const __m256d e = _mm256_add_pd(_mm256_sub_pd(old, _mm256_sub_pd(s, z)), _mm256_sub_pd(h, z));
    values[v] = _mm256_add_pd(s, _mm256_add_pd(e, l));
    for (const __m256d y : {values[v], h, l})
      good = _mm256_and_pd(good, _mm256_cmp_pd(_mm256_andnot_pd(signs, y), largest, _CMP_LE_OQ));
  }
  if (_mm256_movemask_pd(good) != 0xF) return false;
  for (int v = 0; v < VECTORS; ++v) {
    const int x = 4 * v;
    _mm256_storeu_pd(c + (x / TILE_ROWS) * ldc + x % TILE_ROWS, values[v]);
  }
  return true;
}
#else
bool has_avx2() { return false; }
#endif

using TileKernel = void (*)(const double*, const double* const[TILE_COLS], int, TileSums&);

TileKernel tile_kernel(ProductKernel choice) {
#if defined(__x86_64__)
  if (choice == ProductKernel::Best && compensated_product_uses_avx2()) return tile_avx2;
#else
  (void)choice;
#endif
  return tile_portable;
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

using OffsetKernel = void (*)(const offset_sum::Operands&, offset_sum::Sums&);

OffsetKernel offset_kernel_for(ProductKernel choice) {
#if defined(__x86_64__)
  if (choice == ProductKernel::Best && compensated_product_uses_avx2()) return offset_sum::tile_avx2;
#endif
  return offset_sum::tile_portable;
}

// The scales of LANES interleaved sequences x[p * LANES + r], p < k, by block of
// offset_sum::BLOCK: powers of two at least each block's largest magnitude, times factor, to
// out[block * out_stride + r]; fits[r]: whether all of sequence r's are in the offset sums'
// range (0 or 2^-400 .. 2^400; none for a value not finite).
template <int LANES>
void block_scales(const double* x, int k, double factor, double* out, int64_t out_stride, bool* fits) {
  for (int r = 0; r < LANES; ++r) fits[r] = true;
  for (int p0 = 0, block = 0; p0 < k; p0 += offset_sum::BLOCK, ++block) {
    double largest[LANES] = {};
    bool finite[LANES];
    for (int r = 0; r < LANES; ++r) finite[r] = true;
    for (int p = p0; p < std::min(k, p0 + offset_sum::BLOCK); ++p)
      for (int r = 0; r < LANES; ++r) {
        const double magnitude = std::fabs(x[static_cast<int64_t>(p) * LANES + r]);
        finite[r] = finite[r] && magnitude <= std::numeric_limits<double>::max();
        largest[r] = std::max(largest[r], magnitude);
      }
    for (int r = 0; r < LANES; ++r) {
      const double scale = finite[r] ? offset_sum::scale_above(largest[r]) * factor : 0.0;
      fits[r] = fits[r] && finite[r] && (scale == 0 || (scale >= 0x1p-400 && scale <= 0x1p400));
      out[block * out_stride + r] = scale;
    }
  }
}

}  // namespace

bool compensated_product_uses_avx2() {
  static const bool uses = has_avx2();
  return uses;
}

std::vector<int64_t> compensated_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                                         int64_t ldb, int m, int k, int n, bool subtract,
                                         ProductKernel choice) {
  namespace os = offset_sum;
  static_assert(os::TILE_ROWS == TILE_ROWS && os::TILE_COLS == TILE_COLS);
  const TileKernel kernel = tile_kernel(choice);
  const auto offset_kernel = offset_kernel_for(choice);
  [[maybe_unused]] const bool vector_finish =
      choice == ProductKernel::Best && compensated_product_uses_avx2();
  const int blocks = (k + os::BLOCK - 1) / os::BLOCK;
  std::vector<double> column_scales(static_cast<size_t>(blocks) * n);
  std::unique_ptr<bool[]> column_fits(new bool[static_cast<size_t>(n)]);
  for (int j = 0; j < n; ++j)
    block_scales<1>(b + j * ldb, k, 4.0 * os::BLOCK, column_scales.data() + static_cast<size_t>(j) * blocks, 1, &column_fits[j]);
  const os::OffsetBound bound(k);
  std::vector<int64_t> left;
  std::vector<double> packed, row_scales(static_cast<size_t>(blocks) * TILE_ROWS);
  std::vector<double> zeros(static_cast<size_t>(std::max(k, blocks)), 0.0);
  TileSums sums;
  os::Sums offset_sums;
  for (int i = 0; i < m; i += TILE_ROWS) {
    pack_rows(packed, a, lda, m, k, i);
    const int rows = std::min(TILE_ROWS, m - i);
    bool row_fits[TILE_ROWS];
    block_scales<TILE_ROWS>(packed.data(), k, 1.0, row_scales.data(), TILE_ROWS, row_fits);
    [[maybe_unused]] const bool all_rows_fit =
        std::all_of(std::begin(row_fits), std::end(row_fits), [](bool f) { return f; });
    for (int j = 0; j < n; j += TILE_COLS) {
      const int cols = std::min(TILE_COLS, n - j);
      os::Operands in{packed.data(), row_scales.data(), {}, {}, k};
      bool any_fits = false;
      for (int q = 0; q < TILE_COLS; ++q) {
        in.columns[q] = q < cols ? b + (j + q) * ldb : zeros.data();
        in.column_scales[q] = q < cols ? column_scales.data() + static_cast<size_t>(j + q) * blocks : zeros.data();
        for (int r = 0; r < rows; ++r) any_fits = any_fits || (q < cols && column_fits[j + q] && row_fits[r]);
      }
      if (any_fits) offset_kernel(in, offset_sums);
#if defined(__x86_64__)
      if (vector_finish && rows == TILE_ROWS && cols == TILE_COLS && column_fits[j] &&
          column_fits[j + 1] && all_rows_fit &&
          finish_tile_avx2(c + i + j * ldc, ldc, offset_sums, bound, subtract))
        continue;
#endif
      bool summed = false;
      for (int q = 0; q < cols; ++q)
        for (int r = 0; r < rows; ++r) {
          const int x = q * TILE_ROWS + r;
          double hi, lo;
          if (column_fits[j + q] && row_fits[r] &&
              bound.holds(offset_sums.hi[x], offset_sums.offsets[x], offset_sums.magnitude[x])) {
            hi = offset_sums.hi[x];
            lo = offset_sums.lo[x];
          } else {
            if (!summed) kernel(packed.data(), in.columns, k, sums);
            summed = true;
            hi = sums.hi[x];
            lo = sums.lo[x];
          }
          const int64_t at = i + r + (j + q) * ldc;
          if (!add_sum(c[at], hi, lo, subtract)) left.push_back(at);
        }
    }
  }
  return left;
}

}  // namespace xfn_detail
