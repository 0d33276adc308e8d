// The Kelvin functions ber_n and bei_n: one power series with two sets of phase
// coefficients, summed in sweeps of four terms; for large |x| Hankel's expansion of J_0 and a
// backward recurrence.
#include <cmath>
#include <complex>

#include "complex_ops.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

// sum over k of p0 (-1)^k (x/2)^(n+2k) W[(k + 3) mod 4] / (k! (n+k)!).
ld kelvin_series(int n, ld x, ld p0, const ld (&W)[4]) {
  const ld h = x / 2;
  ld p = p0;
  ld f = 1;
  for (int i = 1; i <= n; ++i) {
    p = -p * h;
    f *= i;
  }
  ld sum = p * W[3] / f;
  const ld q = h * h;
  ld k = 0;
  for (int sweep = 0; sweep < SERIES_CAP; ++sweep) {
    const ld old = sum;
    for (int j = 0; j < 4; ++j) {
      k += 1;
      p = -q * p;
      f *= k * (n + k);
      sum += p * W[j] / f;
    }
    // The change must also be small against the sum, or small values keep few digits.
    const ld change = std::fabs(old - sum);
    if (change < SERIES_TOLERANCE && change <= SERIES_TOLERANCE * std::fabs(sum)) break;
    if (!std::isfinite(sum)) break;
  }
  return sum;
}

// From |x| = 32 on the series loses more than the extended precision can spare (all of it
// from about 150), so ber_n + i bei_n = J_n(z), z = x e^(3 pi i / 4), comes from J_0(z) by
// Hankel's expansion, J_0(z) = (2 pi z)^(-1/2) (e^(-i w) sum (-i)^k a_k / z^k + e^(i w) sum
// i^k a_k / z^k), w = z - pi/4, each sum taken to its smallest term, times J_n(z) / J_0(z) from
// the backward recurrence J_(k-1) = (2k/z) J_k - J_(k+1), started well above n and |z|.
constexpr ld LARGE_FROM = 32;
// n! leaves the extended range beyond this order.
constexpr int LARGEST_ORDER = 1754;
// e^(x / sqrt 2) leaves the double range long before this argument, whatever the order.
constexpr ld LARGEST_ARGUMENT = 1e6L;

using C = std::complex<ld>;

C bessel_j0_hankel(C z) {
  const C w = z - PI_L / 4;
  C minus{1, 0}, plus{1, 0};
  C term{1, 0};
  C ik{1, 0};  // i^k
  const C inv = C{1, 0} / z;
  ld last = 1;
  for (int k = 1; k < SERIES_CAP; ++k) {
    const ld odd = 2.0L * k - 1;
    term *= -(odd * odd) / (8.0L * k) * inv;
    const ld size = std::abs(term);
    if (size > last || size == 0) break;
    last = size;
    ik *= C{0, 1};
    minus += std::conj(ik) * term;
    plus += ik * term;
    if (size < SERIES_TOLERANCE * 1e-4L) break;
  }
  const C i{0, 1};
  return (std::exp(-i * w) * minus + std::exp(i * w) * plus) / std::sqrt(2 * PI_L * z);
}

// ber_n(x) + i bei_n(x) for |x| >= 32; ber_n(-x) = (-1)^n ber_n(x), and the same for bei.
C kelvin_large(int n, ld x) {
  const C z = std::polar(std::fabs(x), 3 * PI_L / 4);
  const C j0 = bessel_j0_hankel(z);
  C v = j0;
  if (n > 0) {
    const ld az = std::fabs(x);
    const int start = static_cast<int>(std::fmax(n, az) + 40 + 10 * std::cbrt(az));
    // Plain real arithmetic: the library's complex product checks every step for NaN.
    const C t = C{2, 0} / z;
    ld nr = 0, ni = 0, cr = 1e-300L, ci = 0, ar = 0, ai = 0;
    for (int k = start; k >= 1; --k) {
      const ld fr = k * t.real(), fi = k * t.imag();
      const ld pr = fr * cr - fi * ci - nr;
      const ld pi = fr * ci + fi * cr - ni;
      nr = cr;
      ni = ci;
      cr = pr;
      ci = pi;
      if (k - 1 == n) {
        ar = cr;
        ai = ci;
      }
      if (std::fabs(cr) + std::fabs(ci) > 1e4000L) {
        cr *= 1e-4000L;
        ci *= 1e-4000L;
        nr *= 1e-4000L;
        ni *= 1e-4000L;
        ar *= 1e-4000L;
        ai *= 1e-4000L;
      }
    }
    const C at_n{ar, ai}, cur{cr, ci};
    v = at_n / cur * j0;
  }
  return x < 0 && n % 2 != 0 ? -v : v;
}

// ber (the real part) or bei (the imaginary part): the order and range checks, then the
// large-argument form or the series, whose coefficients come from the order's phase
// (cos, sin of n pi / 4).
template <bool Imaginary>
const char* kelvin_kernel(int n, ld x, ld* value, const char* negative_order) {
  *value = 0;
  if (n < 0) return negative_order;
  if (n > LARGEST_ORDER || std::fabs(x) > LARGEST_ARGUMENT) throw keys::OVERFLOW;
  if (std::fabs(x) >= LARGE_FROM) {
    const C large = kelvin_large(n, x);
    *value = Imaginary ? large.imag() : large.real();
    return nullptr;
  }
  const ld c = std::cos(n * PI_L / 4), s = std::sin(n * PI_L / 4);
  if constexpr (Imaginary)
    *value = kelvin_series(n, x, -1, {c, -s, -c, s});
  else
    *value = kelvin_series(n, x, 1, {-s, -c, s, c});
  return nullptr;
}

}  // namespace

const char* beiKernel(int n, ld x, ld* value) {
  return kelvin_kernel<true>(n, x, value, keys::MUST_BE_NONNEGATIVE);
}

const char* berKernel(int n, ld x, ld* value) {
  return kelvin_kernel<false>(n, x, value, keys::MUST_BE_POSITIVE);
}

}  // namespace specialfns
