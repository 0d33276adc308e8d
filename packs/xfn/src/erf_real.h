// The error functions of real arguments, and constants shared with the complex ones.
#pragma once

#include <cstdint>

namespace xfn_detail {

inline constexpr long double ONE_OVER_SQRT_PI = 0.5641895835477562869480794515607725858441L;
inline constexpr long double TWO_OVER_SQRT_PI = 1.128379167095512573896158903121545171688L;
inline constexpr long double SQRT_PI = 1.772453850905516027298167483341145182798L;

// erf(x) and erfc(x), within a little more than half a unit in the last place.
double erf_real(double x);
double erfc_real(double x);

// out[i] = erf_real(in[i]) and erfc_real(in[i]) for i < n, bit for bit, the elements
// overlapping in the processor.
void erf_real_loop(double* out, const double* in, int64_t n);
void erfc_real_loop(double* out, const double* in, int64_t n);

// Elements one or four at a time (AVX2); the widest the processor has.
enum class LoopWidth { One, Four };
LoopWidth widest_loop();
void erfc_real_loop(double* out, const double* in, int64_t n, LoopWidth width);

// erfc_real_loop over the whole groups of four elements of in[0, n), AVX2 (the processor must
// have it); answers how many elements it did. A group whose arguments all fall in the
// polynomial pieces or in erf's series is computed at once (but for results below 2^-1000),
// the others element by element.
int64_t erfc_four_at_a_time(double* out, const double* in, int64_t n);

}  // namespace xfn_detail
