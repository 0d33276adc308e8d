// Bessel functions of the second kind of real order, and the orders 0 and 1 of both kinds.
#include <cmath>

#include "bessel_real.h"
#include "complex_ops.h"
#include "specialfns/kernels.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

// Y_n(x) of a whole order by forward recurrence from Y_0 and Y_1.
const char* besselYn(long long n, ld x, ld* value) {
  ld sign = 1;
  if (n < 0) {
    n = -n;
    if (n % 2 != 0) sign = -1;
  }
  if (n == 0) {
    const char* failure = besselY0(x, value);
    *value *= sign;
    return failure;
  }
  if (x <= 0) return keys::SINGULARITY;
  ld a = 0;
  if (const char* failure = besselY0(x, &a)) return failure;
  ld b = besselY1(x);
  for (long long k = 1; k < n; ++k) {
    const ld c = (2 * k / x) * b - a;
    a = b;
    b = c;
  }
  *value = sign * b;
  return nullptr;
}

}  // namespace

// The C library's extended-precision routines.
ld besselJ0(ld x) { return j0l(x); }
ld besselJ1(ld x) { return j1l(x); }

const char* besselY0(ld x, ld* value) {
  *value = 0;
  if (x <= 0) return keys::DOMAIN_ERROR;
  *value = y0l(x);
  return nullptr;
}

ld besselY1(ld x) {
  if (x <= 0) throw keys::DOMAIN_ERROR;
  return y1l(x);
}

const char* besselY(ld v, ld x, ld* value) try {
  *value = 0;
  const ld y = std::floor(v);
  if (std::fabs(v - y) < 1e-8L) {
    if (v > 2147483647) return keys::ORDER_TOO_LARGE;
    return besselYn(static_cast<long long>(y), x, value);
  }
  if (v < -200) return keys::DOMAIN_ERROR;
  ld a = 0, b = 0;
  if (const char* failure = besselJ(v, x, &a)) return failure;
  if (const char* failure = besselJ(-v, x, &b)) return failure;
  const ld s = std::sin(v * PI_L);
  if (s == 0) return keys::DIVISION_BY_ZERO;
  *value = (std::cos(v * PI_L) * a - b) / s;
  return nullptr;
} catch (const char* failure) {
  return failure;
}

}  // namespace specialfns
