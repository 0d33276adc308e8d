// erfc of real arguments four at a time in AVX2: the operations of erfc_one on the polynomial
// pieces and on erf's series, in the same order, each on four lanes. Compiled without fused
// multiply-adds, every lane gets the bits erfc_one gets.
#include <immintrin.h>

#include "erf_real.h"
#include "erf_real_core.h"

namespace {

using namespace erf_core;

// The helpers are compiled for AVX2 and forced into the loop.
#define ERF_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

ERF_AVX2 __m256d plus4(__m256d a, __m256d b) { return _mm256_add_pd(a, b); }
ERF_AVX2 __m256d minus4(__m256d a, __m256d b) { return _mm256_sub_pd(a, b); }
ERF_AVX2 __m256d times4(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
ERF_AVX2 __m256d splat4(double v) { return _mm256_set1_pd(v); }

// The columns of four rows of four doubles.
struct Columns4 {
  __m256d c[4];
};

ERF_AVX2 Columns4 columns_of4(const double* r0, const double* r1, const double* r2, const double* r3) {
  const __m256d a = _mm256_loadu_pd(r0), b = _mm256_loadu_pd(r1);
  const __m256d c = _mm256_loadu_pd(r2), d = _mm256_loadu_pd(r3);
  const __m256d ab_even = _mm256_unpacklo_pd(a, b), ab_odd = _mm256_unpackhi_pd(a, b);
  const __m256d cd_even = _mm256_unpacklo_pd(c, d), cd_odd = _mm256_unpackhi_pd(c, d);
  return {{_mm256_permute2f128_pd(ab_even, cd_even, 0x20), _mm256_permute2f128_pd(ab_odd, cd_odd, 0x20),
           _mm256_permute2f128_pd(ab_even, cd_even, 0x31), _mm256_permute2f128_pd(ab_odd, cd_odd, 0x31)}};
}

// Both halves of four entries of EXP2_NEG.
ERF_AVX2 void exp2_entries4(const int64_t* j, __m256d& first, __m256d& second) {
  const __m256d ac = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(EXP2_NEG[j[0]])),
                                          _mm_loadu_pd(EXP2_NEG[j[2]]), 1);
  const __m256d bd = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(EXP2_NEG[j[1]])),
                                          _mm_loadu_pd(EXP2_NEG[j[3]]), 1);
  first = _mm256_unpacklo_pd(ac, bd);
  second = _mm256_unpackhi_pd(ac, bd);
}

ERF_AVX2 __m256d high_half4(__m256d x) {
  const __m256d t = times4(splat4(134217729.0), x);
  return minus4(t, minus4(t, x));
}

// 2^-m for four scales.
ERF_AVX2 __m256d power_of_half4(__m256i m) {
  return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(1023), m), 52));
}

// erfc_scaled on four lanes, each a in [1/4, ERFC_IS_ZERO_FROM).
ERF_AVX2 void erfc_scaled4(__m256d a, __m256d& lead, __m256d& rest, __m256i& scale) {
  const __m256i bits = _mm256_castpd_si256(a);
  // (binade - first) * 16 + the top four bits of the fraction, from the top 16 bits of a.
  alignas(32) int64_t index[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                     _mm256_sub_epi64(_mm256_srli_epi64(bits, 48),
                                      _mm256_set1_epi64x((1023 + ERFCX_FIRST_BINADE) * 16)));
  static_assert(ERFCX_PIECES_PER_BINADE == 16 && sizeof(ErfcxPiece) == 12 * sizeof(double),
                "a piece is three rows of four doubles");
  const double* p[4];
  for (int l = 0; l < 4; ++l) p[l] = &ERFCX_PIECES[index[l]].centre;
  const Columns4 head = columns_of4(p[0], p[1], p[2], p[3]);  // centre, hi, lo, c[0]
  const Columns4 middle = columns_of4(p[0] + 4, p[1] + 4, p[2] + 4, p[3] + 4);  // c[1..4]
  const Columns4 tail = columns_of4(p[0] + 8, p[1] + 8, p[2] + 8, p[3] + 8);    // c[5..8]
  const __m256d u = minus4(a, head.c[0]);
  __m256d t = tail.c[3];
  for (int k = 2; k >= 0; --k) t = plus4(times4(t, u), tail.c[k]);
  for (int k = 3; k >= 0; --k) t = plus4(times4(t, u), middle.c[k]);
  t = plus4(times4(t, u), head.c[3]);
  const __m256d hi = head.c[1];
  const __m256d r_rest = plus4(head.c[2], times4(t, u));
  const __m256d ah = high_half4(a), al = minus4(a, ah);
  const __m256d sh = times4(a, a);
  const __m256d sl = plus4(plus4(minus4(times4(ah, ah), sh), times4(times4(splat4(2), ah), al)), times4(al, al));
  constexpr double ROUND = 0x1.8p52;
  const __m256d rounded = plus4(times4(sh, splat4(SIXTY_FOUR_OVER_LN2)), splat4(ROUND));
  const __m256d kd = minus4(rounded, splat4(ROUND));
  const __m256d r = plus4(minus4(minus4(sh, times4(kd, splat4(LN2_64_HI))), times4(kd, splat4(LN2_64_LO))), sl);
  __m256d q = minus4(splat4(1.0 / 120), times4(r, splat4(1.0 / 720)));
  q = minus4(splat4(1.0 / 24), times4(r, q));
  q = minus4(splat4(1.0 / 6), times4(r, q));
  q = minus4(splat4(0.5), times4(r, q));
  q = minus4(splat4(1), times4(r, q));
  q = times4(_mm256_xor_pd(r, splat4(-0.0)), q);
  // k, a whole number below 2^52, in the low bits of `rounded`.
  const __m256i k = _mm256_sub_epi64(_mm256_castpd_si256(rounded), _mm256_castpd_si256(splat4(ROUND)));
  alignas(32) int64_t j[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(j), _mm256_and_si256(k, _mm256_set1_epi64x(63)));
  __m256d two0, two1;
  exp2_entries4(j, two0, two1);
  scale = _mm256_srli_epi64(k, 6);  // k >= 0
  lead = times4(two0, hi);
  rest = plus4(times4(two0, r_rest), times4(plus4(two1, times4(plus4(two0, two1), q)), plus4(hi, r_rest)));
}

// c + f (lead + rest), f = +-2^-scale by lane: from_constant's operations.
ERF_AVX2 __m256d from_constant4(double c, __m256d f, __m256d lead, __m256d rest) {
  const __m256d lead_f = times4(lead, f);
  const __m256d sum = plus4(splat4(c), lead_f);
  const __m256d error = plus4(minus4(splat4(c), sum), lead_f);
  return plus4(sum, plus4(error, times4(rest, f)));
}

ERF_AVX2 __m256d blend4(__m256d where_false, __m256d where_true, __m256d mask) {
  return _mm256_blendv_pd(where_false, where_true, mask);
}

// erfc on the pieces, a = |x| in [1/4, ERFC_IS_ZERO_FROM) (below 6 where x < 0). The lanes
// whose results are below 2^-1000 are set in `extended`, their results left to the caller
// (scaled in extended range); they take a scale that raises no flag.
ERF_AVX2 __m256d erfc_pieces4(__m256d a, __m256d negative, int& extended) {
  __m256d lead, rest;
  __m256i m;
  erfc_scaled4(a, lead, rest, m);
  const __m256i last_normal = _mm256_set1_epi64x(SCALED_IN_EXTENDED_FROM - 1);
  const __m256i beyond = _mm256_cmpgt_epi64(m, last_normal);
  extended = _mm256_movemask_pd(_mm256_castsi256_pd(beyond));
  const __m256d half_m = power_of_half4(_mm256_blendv_epi8(m, last_normal, beyond));
  // x > 0: (lead + rest) 2^-m; x < 0: from_constant(2, -1, s, m).
  const __m256d above = times4(plus4(lead, rest), half_m);
  const __m256d below = from_constant4(2, _mm256_xor_pd(half_m, splat4(-0.0)), lead, rest);
  return blend4(above, below, negative);
}

// erfc by erf's series, a = |x| in [TINY, 1/4): from_constant(1, -+1, erf_series(a), 0).
ERF_AVX2 __m256d erfc_series4(__m256d a, __m256d negative) {
  const __m256d s = times4(a, a);
  __m256d q = splat4(ERF_SERIES[6]);
  for (int k = 5; k >= 0; --k) q = plus4(times4(q, s), splat4(ERF_SERIES[k]));
  const __m256d ah = high_half4(a);
  const __m256d lead = times4(splat4(ERF_C0_HI), ah);
  const __m256d rest = plus4(times4(splat4(ERF_C0_HI), minus4(a, ah)),
                             plus4(times4(splat4(ERF_C0_LO), a), times4(times4(a, s), q)));
  return from_constant4(1, blend4(splat4(-1), splat4(1), negative), lead, rest);
}

#undef ERF_AVX2

}  // namespace

namespace xfn_detail {

[[gnu::target("avx2")]] int64_t erfc_four_at_a_time(double* out, const double* in, int64_t n) {
  int64_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d x = _mm256_loadu_pd(in + i);
    const __m256d a = _mm256_andnot_pd(splat4(-0.0), x);
    const __m256d negative = _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_LT_OQ);
    // The pieces: positive arguments up to where erfc vanishes, negative ones up to where it
    // is 2; the series below them, down to TINY. NaN fails every test.
    const __m256d limit = blend4(splat4(ERFC_IS_ZERO_FROM), splat4(ERF_IS_ONE_FROM), negative);
    const __m256d pieces = _mm256_and_pd(_mm256_cmp_pd(a, splat4(SERIES_BELOW), _CMP_GE_OQ),
                                         _mm256_cmp_pd(a, limit, _CMP_LT_OQ));
    const __m256d series = _mm256_and_pd(_mm256_cmp_pd(a, splat4(TINY), _CMP_GE_OQ),
                                         _mm256_cmp_pd(a, splat4(SERIES_BELOW), _CMP_LT_OQ));
    const int on_pieces = _mm256_movemask_pd(pieces), on_series = _mm256_movemask_pd(series);
    if ((on_pieces | on_series) != 15) {
      for (int l = 0; l < 4; ++l) out[i + l] = erfc_one(in[i + l]);
      continue;
    }
    // Each method on its own lanes, the other lanes given an argument of its range.
    int extended = 0;
    __m256d y = _mm256_setzero_pd();
    if (on_pieces != 0) y = erfc_pieces4(blend4(splat4(1), a, pieces), negative, extended);
    if (on_series != 0) y = blend4(y, erfc_series4(blend4(splat4(0.125), a, series), negative), series);
    _mm256_storeu_pd(out + i, y);
    for (int l = 0; l < 4; ++l)
      if ((extended & on_pieces) & (1 << l)) out[i + l] = erfc_one(in[i + l]);
  }
  return i;
}

}  // namespace xfn_detail
