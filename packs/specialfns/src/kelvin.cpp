// The Kelvin functions ber_n and bei_n: one power series with two sets of phase
// coefficients, summed in sweeps of four terms.
#include <cmath>

#include "complex_ops.h"
#include "keys.h"
#include "specialfns/kernels.h"
#include "tolerances.h"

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
    if (!(std::fabs(old - sum) >= SERIES_TOLERANCE)) break;
  }
  return sum;
}

}  // namespace

const char* beiKernel(int n, ld x, ld* value) {
  *value = 0;
  if (n < 0) return MUST_BE_NONNEGATIVE;
  const ld c = std::cos(n * PI_L / 4), s = std::sin(n * PI_L / 4);
  *value = kelvin_series(n, x, -1, {c, -s, -c, s});
  return nullptr;
}

const char* berKernel(int n, ld x, ld* value) {
  *value = 0;
  if (n < 0) return MUST_BE_POSITIVE;
  const ld c = std::cos(n * PI_L / 4), s = std::sin(n * PI_L / 4);
  *value = kelvin_series(n, x, 1, {-s, -c, s, c});
  return nullptr;
}

}  // namespace specialfns
