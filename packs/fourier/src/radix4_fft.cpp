// The power-of-two core: radix-4 stages on blocks whose inputs are rotated by one angle a
// block, natural order in and bit-reversed order out, after a radix-2 stage for odd a.
#include <cmath>
#include <cstdint>
#include <utility>

#include "fourier/fft_cores.h"

namespace {

constexpr double kTwoPi = 6.28318530718;
constexpr double kRoot2Half = 0.707106781187;
constexpr double kCosPi8 = 0.92387953251;
constexpr double kSinPi8 = 0.382683432366;

// The low `bits` bits of b in reverse order.
int64_t reversed(int64_t b, int bits) {
  int64_t r = 0;
  for (int k = 0; k < bits; ++k, b >>= 1) r = (r << 1) | (b & 1);
  return r;
}

// Rotates x1, x2, x3 of each butterfly by (c, s) and its square and cube, then combines.
void butterflies(double* re, double* im, int64_t start, int64_t F, double c, double s) {
  const bool rotate = s != 0;
  const double c2 = c * c - s * s, s2 = 2 * c * s;
  const double c3 = c2 * c - s2 * s, s3 = s2 * c + c2 * s;
  for (int64_t k = start; k < start + F; ++k) {
    double r0 = re[k], i0 = im[k];
    double r1 = re[k + F], i1 = im[k + F];
    double r2 = re[k + 2 * F], i2 = im[k + 2 * F];
    double r3 = re[k + 3 * F], i3 = im[k + 3 * F];
    if (rotate) {
      double t = r1 * c - i1 * s;
      i1 = r1 * s + i1 * c;
      r1 = t;
      t = r2 * c2 - i2 * s2;
      i2 = r2 * s2 + i2 * c2;
      r2 = t;
      t = r3 * c3 - i3 * s3;
      i3 = r3 * s3 + i3 * c3;
      r3 = t;
    }
    const double ar = r0 + r2, ai = i0 + i2, br = r0 - r2, bi = i0 - i2;
    const double cr = r1 + r3, ci = i1 + i3, dr = r1 - r3, di = i1 - i3;
    re[k] = ar + cr;
    im[k] = ai + ci;
    re[k + F] = ar - cr;
    im[k + F] = ai - ci;
    re[k + 2 * F] = br - di;  // (x0 − x2) + i(x1 − x3)
    im[k + 2 * F] = bi + dr;
    re[k + 3 * F] = br + di;  // (x0 − x2) − i(x1 − x3)
    im[k + 3 * F] = bi - dr;
  }
}

}  // namespace

Anyval* radix4_fft(XfnCallContext*, double* re, double* im, int a) {
  const int64_t N = int64_t{1} << a;
  if (a & 1) {
    const int64_t h = N / 2;
    for (int64_t k = 0; k < h; ++k) {
      const double r = re[k], i = im[k];
      re[k] = r + re[k + h];
      im[k] = i + im[k + h];
      re[k + h] = r - re[k + h];
      im[k + h] = i - im[k + h];
    }
  }
  const int even = a & ~1;
  if (even < 2) return nullptr;
  const double u = kTwoPi / static_cast<double>(N);
  for (int64_t F = int64_t{1} << (even - 2); F >= 1; F /= 4) {
    const int64_t blocks = N / (4 * F);
    const int bits = a - 2 - static_cast<int>(std::log2(static_cast<double>(F)) + 0.5);
    if (F > 1) {
      for (int64_t b = 0; b < blocks; ++b) {
        const int64_t E = reversed(b, bits);
        if (E == 0) {
          butterflies(re, im, b * 4 * F, F, 1, 0);
        } else {
          const double theta = static_cast<double>(F * E) * u;
          butterflies(re, im, b * 4 * F, F, std::cos(theta), std::sin(theta));
        }
      }
      continue;
    }
    // Blocks of four values: every fourth sibling computes its angle, the next three rotate
    // it by π/4, −π/8 and π/4 (angles θ, θ + π/4, θ + π/8, θ + 3π/8).
    for (int64_t b = 0; b < blocks; b += 4) {
      const int64_t E = reversed(b, bits);
      double c = 1, s = 0;
      if (E != 0) {
        const double theta = static_cast<double>(E) * u;
        c = std::cos(theta);
        s = std::sin(theta);
      }
      for (int64_t d = 0; d < 4 && b + d < blocks; ++d) {
        if (d == 1 || d == 3) {
          const double nc = (c - s) * kRoot2Half, ns = (c + s) * kRoot2Half;
          c = nc;
          s = ns;
        } else if (d == 2) {
          const double nc = c * kCosPi8 + s * kSinPi8, ns = s * kCosPi8 - c * kSinPi8;
          c = nc;
          s = ns;
        }
        butterflies(re, im, (b + d) * 4, 1, c, s);
      }
    }
  }
  return nullptr;
}

void bit_reverse_reorder(double* re, double* im, int a) {
  if (a <= 1) return;
  const int64_t N = int64_t{1} << a;
  for (int64_t i = 0, j = 0; i < N; ++i) {
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    int64_t bit = N >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
  }
}
