// Fourier, cosine and Hartley transforms of any length in O(n log n), in place, unscaled.
// Plans are made once per shape and kept (a bounded cache, safe across threads).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ts::fft {

// `count` lines of n values: value k of line l is element l * dist + k * stride.
struct Lines {
  int64_t n = 0;
  int64_t stride = 1;
  int64_t count = 1;
  int64_t dist = 0;
};
// One contiguous line of n values.
inline Lines line(int64_t n) { return {n, 1, 1, n}; }
// count contiguous lines of n values one after the other.
inline Lines blocks(int64_t n, int64_t count) { return {n, 1, count, n}; }

// X_k = Σ_j x_j e^(sign·2πi·jk/n) (sign -1 or +1) over interleaved (re, im) pairs; strides
// and distances count pairs. False when no plan can be made (the values are then unchanged).
bool complex_interleaved(double* pairs, const Lines& lines, int sign);
// The same over separate real and imaginary planes (through a work area of the lines).
bool complex_split(double* re, double* im, const Lines& lines, int sign);

// X_k = Σ_j x_j e^(-2πi·jk/n) for k <= n/2 of n real values, into n/2 + 1 pairs (out of place).
bool real_to_half(double* x, double* pairs, int64_t n);
// x_j = Σ_k X_k e^(+2πi·jk/n) of the spectrum whose first n/2 + 1 pairs are given (the rest
// conjugate-symmetric; the imaginary parts of X_0 and of X_(n/2) for even n count as zero).
// The pairs are overwritten.
bool half_to_real(double* pairs, double* x, int64_t n);

enum class RealKind {
  Dct2,     // y_k = 2 Σ_j x_j cos(πk(2j+1)/2n)
  Dct3,     // y_j = x_0 + 2 Σ_{k≥1} x_k cos(πk(2j+1)/2n)
  Hartley,  // y_k = Σ_j x_j (cos + sin)(2πjk/n)
};
bool real(double* data, const Lines& lines, RealKind kind);

// A work area of this thread of at least `doubles` values, left as the last caller left it;
// kept for the next call up to 2^22 values. Null when memory is exhausted.
double* work_area(size_t doubles);

// The plans kept (at most max_cached_plans(); the least recently used goes first).
size_t cached_plans();
size_t max_cached_plans();
void clear_plans();

}  // namespace ts::fft
