#include "offset_sum_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "error_free.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace xfn_detail::offset_sum {

double scale_above(double x) {
  uint64_t bits;
  const double magnitude = std::fabs(x);
  std::memcpy(&bits, &magnitude, sizeof bits);
  bits = (bits + 0x000FFFFFFFFFFFFFULL) & 0x7FF0000000000000ULL;  // round the exponent up
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return scale;
}

namespace {

// One block's sum (less its offset) and errors added to an element's sums.
inline void add_block(double& hi, double& lo, double& offsets, double& magnitude, double sum,
                      double offset, double errors) {
  const double d = sum - offset;  // exact: sum is within a factor of two of offset
  offsets += offset;
  magnitude += std::fabs(d);
  double s, e;
  two_sum(hi, d, s, e);
  hi = s;
  lo += e + errors;
}

}  // namespace

void tile_portable(const Operands& in, Sums& out) {
  for (int c = 0; c < TILE_COLS; ++c)
    for (int r = 0; r < TILE_ROWS; ++r) {
      double hi = 0, lo = 0, offsets = 0, magnitude = 0;
      for (int p0 = 0, block = 0; p0 < in.k; p0 += BLOCK, ++block) {
        const double offset = in.row_scales[block * TILE_ROWS + r] * in.column_scales[c][block];
        double sum = offset, errors = 0;
        for (int p = p0; p < std::min(in.k, p0 + BLOCK); ++p) {
          double prod, prod_err;
          two_product(in.packed[p * TILE_ROWS + r], in.columns[c][p], prod, prod_err);
          const double s = sum + prod;
          const double z = s - sum;
          errors += (prod - z) + prod_err;  // fl(x y - z): prod - z is exact
          sum = s;
        }
        add_block(hi, lo, offsets, magnitude, sum, offset, errors);
      }
      const int at = c * TILE_ROWS + r;
      out.hi[at] = hi;
      out.lo[at] = lo;
      out.offsets[at] = offsets;
      out.magnitude[at] = magnitude;
    }
}

#if defined(__x86_64__)
#define TS_AVX2 __attribute__((target("avx2,fma")))

namespace {

// The portable step lane by lane: the fused multiply-add gives fl(a b - z) at once.
TS_AVX2 inline void offset_step(__m256d& sum, __m256d& errors, __m256d a, __m256d b) {
  const __m256d s = _mm256_add_pd(sum, _mm256_mul_pd(a, b));
  const __m256d z = _mm256_sub_pd(s, sum);
  errors = _mm256_add_pd(errors, _mm256_fmsub_pd(a, b, z));
  sum = s;
}

// One accumulator's element sums, four rows of one column.
struct Lanes {
  __m256d hi, lo, offsets, magnitude;
};

TS_AVX2 inline void add_block_lanes(Lanes& x, __m256d sum, __m256d offset, __m256d errors) {
  const __m256d d = _mm256_sub_pd(sum, offset);
  x.offsets = _mm256_add_pd(x.offsets, offset);
  x.magnitude = _mm256_add_pd(x.magnitude, _mm256_andnot_pd(_mm256_set1_pd(-0.0), d));
  const __m256d s = _mm256_add_pd(x.hi, d);
  const __m256d z = _mm256_sub_pd(s, x.hi);
  const __m256d e = _mm256_add_pd(_mm256_sub_pd(x.hi, _mm256_sub_pd(s, z)), _mm256_sub_pd(d, z));
  x.hi = s;
  x.lo = _mm256_add_pd(x.lo, _mm256_add_pd(e, errors));
}

TS_AVX2 inline void store_lanes(const Lanes& x, Sums& out, int at) {
  _mm256_storeu_pd(out.hi + at, x.hi);
  _mm256_storeu_pd(out.lo + at, x.lo);
  _mm256_storeu_pd(out.offsets + at, x.offsets);
  _mm256_storeu_pd(out.magnitude + at, x.magnitude);
}

}  // namespace

TS_AVX2 void tile_avx2(const Operands& in, Sums& out) {
  const __m256d zero = _mm256_setzero_pd();
  Lanes x00{zero, zero, zero, zero}, x10 = x00, x01 = x00, x11 = x00;
  const double* b0 = in.columns[0];
  const double* b1 = in.columns[1];
  for (int p0 = 0, block = 0; p0 < in.k; p0 += BLOCK, ++block) {
    const __m256d r0 = _mm256_loadu_pd(in.row_scales + block * TILE_ROWS);
    const __m256d r1 = _mm256_loadu_pd(in.row_scales + block * TILE_ROWS + 4);
    const __m256d c0 = _mm256_broadcast_sd(in.column_scales[0] + block);
    const __m256d c1 = _mm256_broadcast_sd(in.column_scales[1] + block);
    const __m256d o00 = _mm256_mul_pd(r0, c0), o10 = _mm256_mul_pd(r1, c0);
    const __m256d o01 = _mm256_mul_pd(r0, c1), o11 = _mm256_mul_pd(r1, c1);
    __m256d s00 = o00, s10 = o10, s01 = o01, s11 = o11;
    __m256d e00 = zero, e10 = zero, e01 = zero, e11 = zero;
    const int p1 = std::min(in.k, p0 + BLOCK);
#pragma GCC unroll 2
    for (int p = p0; p < p1; ++p) {
      const __m256d a0 = _mm256_loadu_pd(in.packed + static_cast<size_t>(p) * TILE_ROWS);
      const __m256d a1 = _mm256_loadu_pd(in.packed + static_cast<size_t>(p) * TILE_ROWS + 4);
      const __m256d y0 = _mm256_broadcast_sd(b0 + p);
      const __m256d y1 = _mm256_broadcast_sd(b1 + p);
      offset_step(s00, e00, a0, y0);
      offset_step(s10, e10, a1, y0);
      offset_step(s01, e01, a0, y1);
      offset_step(s11, e11, a1, y1);
    }
    add_block_lanes(x00, s00, o00, e00);
    add_block_lanes(x10, s10, o10, e10);
    add_block_lanes(x01, s01, o01, e01);
    add_block_lanes(x11, s11, o11, e11);
  }
  store_lanes(x00, out, 0);
  store_lanes(x10, out, 4);
  store_lanes(x01, out, 8);
  store_lanes(x11, out, 12);
}
#endif

}  // namespace xfn_detail::offset_sum
