// Bessel functions of the first kind of real order: the power series for small arguments,
// Hankel's asymptotic expansion for large ones, and otherwise a continued fraction with
// recurrence down to an order where one of the two applies.
#include <cfloat>
#include <cmath>

#include "bessel_real.h"
#include "complex_ops.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

constexpr ld EPS = SERIES_TOLERANCE;
// Values of the recurrences are rescaled by this when they grow past it.
constexpr ld RECURRENCE_BOUND = 0x1p4000L;
// Orders whose recurrence would take longer are refused ("not converging").
constexpr ld LONGEST_RECURRENCE = 1e7L;

// Forward recurrence J_(n+1) = (2n/x) J_n - J_(n-1) from orders mu, mu + 1 up to v, stable
// while the order stays below x.
ld forward_recurrence(ld mu, ld j0, ld j1, ld v, ld x) {
  ld a = j0, b = j1;
  for (ld n = mu + 1; n < v - 0.5L; n += 1) {
    const ld c = (2 * n / x) * b - a;
    a = b;
    b = c;
  }
  return b;
}

}  // namespace

ld besselJSeries(ld v, ld x, const char** failure) {
  *failure = nullptr;
  const ld z = -x * x / 4;
  ld u = 1, y = 1, k = 1, t = 1;
  for (int n = 0; n < SERIES_CAP && t > EPS; ++n) {
    u *= z / (k * (v + k));
    y += u;
    k += 1;
    if (y != 0) t = std::fabs(u / y);
  }
  if (x < 0) {
    ld g = 0;
    if ((*failure = realGammaStatus(v + 1, &g))) return 0;
    return std::pow(x / 2, v) / g * y;
  }
  int sign = 1;
  ld t2 = 0;
  try {
    t2 = v * std::log(x / 2) - lnGammaSigned(v + 1, &sign);
  } catch (const char* text) {
    *failure = text;
    return 0;
  }
  if (y < 0) {
    sign = -sign;
    y = -y;
  }
  if (t2 < -LARGEST_LOG) return 0;
  if (t2 > LARGEST_LOG) {
    t2 += std::log(y);
    if (t2 > LARGEST_LOG) {
      *failure = keys::OVERFLOW;
      return 0;
    }
    return sign * std::exp(t2);
  }
  return sign * std::exp(t2) * y;
}

ld besselJHankel(ld v, ld x) {
  const ld m = 4 * v * v;
  ld j = 1, z = 8 * x, k = 1, p = 1;
  ld u = (m - 1) / z;
  ld q = u;
  ld sign = 1, conv = 1, t = 1, pp = 1, qq = q;
  bool flag = false;
  for (int n = 0; n < SERIES_CAP && t > EPS; ++n) {
    k += 2;
    j += 1;
    sign = -sign;
    u *= (m - k * k) / (j * z);
    p += sign * u;
    k += 2;
    j += 1;
    u *= (m - k * k) / (j * z);
    q += sign * u;
    t = std::fabs(u / p);
    if (t < conv) {
      conv = t;
      qq = q;
      pp = p;
      flag = true;
    }
    if (flag && t > conv) break;
  }
  ld phase = x - (v / 2 + 0.25L) * PI_L;
  phase = std::remainder(phase, 2 * PI_L);
  return std::sqrt(2 / (PI_L * x)) * (pp * std::cos(phase) - qq * std::sin(phase));
}

ld besselJRatio(ld* v, ld x, ld* k, bool cancel) {
  ld ans = 0;
  const bool negative = *v < 0;
  // The convergents are not tested before step |x| - |v|, where the fraction starts to settle.
  const ld settle = std::fabs(x) - std::fabs(*v);
  const long long miniter = settle >= 1 && settle < LONGEST_RECURRENCE ? static_cast<long long>(settle) : 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ld p2 = 0, q2 = 1, p1 = x, q1 = *v + *v;
    const ld xk = -x * x;
    ld yk = q1;
    ans = 0;
    for (long long ctr = 1; ctr <= static_cast<long long>(LONGEST_RECURRENCE); ++ctr) {
      yk += 2;
      const ld p = p1 * yk + p2 * xk;
      const ld q = q1 * yk + q2 * xk;
      p2 = p1;
      p1 = p;
      q2 = q1;
      q1 = q;
      const ld r = q != 0 && ctr > miniter ? p / q : 0;
      ld t = 1;
      if (r != 0) {
        t = std::fabs((ans - r) / r);
        ans = r;
      }
      if (t < EPS) break;
      if (std::fabs(p) > RESCALE_BOUND) {
        p2 /= RESCALE_BOUND;
        p1 /= RESCALE_BOUND;
        q2 /= RESCALE_BOUND;
        q1 /= RESCALE_BOUND;
      }
    }
    if (ans == 0) ans = 1;
    if (!(negative && attempt == 0 && std::fabs(ans) < 0.125L)) break;
    *v -= 1;
  }
  // Backward recurrence from v down to k; the values are kept scaled.
  const ld kf = *k;
  ld pk = 1, pkm1 = 1 / ans, pkm2 = pkm1;
  ld order = *v - 1;
  ld r = 2 * order;
  long long scale = 0;
  do {
    pkm2 = (pkm1 * r - pk * x) / x;
    pk = pkm1;
    pkm1 = pkm2;
    r -= 2;
    order -= 1;
    if (std::fabs(pkm2) > RECURRENCE_BOUND) {
      pk = std::ldexp(pk, -4000);
      pkm1 = std::ldexp(pkm1, -4000);
      pkm2 = pkm1;
      scale += 4000;
    }
  } while (order > kf + 0.5L);
  if (cancel && kf >= 0 && std::fabs(pk) > std::fabs(pkm1)) {
    order += 1;
    pkm2 = pk;
  }
  *k = order;
  if (scale > 0) {
    // J_k / J_v beyond the extended range: J_v is below every double.
    if (scale > 12000) return HUGE_VALL;
    return std::ldexp(pkm2, static_cast<int>(scale));
  }
  return pkm2;
}

// J_v(x) at or from an order k with k the smaller in size: the series or Hankel's expansion.
ld bessel_j_direct(ld k, ld x, const char** failure) {
  *failure = nullptr;
  const ld w = std::fabs(k);
  const ld t = w >= 26 ? 0.9L * w : (0.0083L * w + 0.09L) * w + 12.9L;
  if (x > t) return besselJHankel(k, x);
  return besselJSeries(k, x, failure);
}

const char* besselJLargeOrder(ld v, ld x, ld* value) {
  const ld mu = v - std::floor(v);
  if (v - mu > LONGEST_RECURRENCE) return keys::NOT_CONVERGING;
  const char* failure = nullptr;
  if (x > v) {
    // Below the turning point the upward recurrence is stable.
    const ld j0 = bessel_j_direct(mu, x, &failure);
    if (failure) return failure;
    const ld j1 = bessel_j_direct(mu + 1, x, &failure);
    if (failure) return failure;
    *value = forward_recurrence(mu, j0, j1, v, x);
    return nullptr;
  }
  ld k = std::floor(3.6L * std::sqrt(x));
  if (k <= 17) k = 2;
  k += mu;
  ld order = v;
  const ld q = besselJRatio(&order, x, &k, true);
  if (q == 0 || std::isinf(q)) {
    *value = 0;
    return nullptr;
  }
  const ld h = bessel_j_direct(k, x, &failure);
  if (failure) return failure;
  *value = h / q;
  return nullptr;
}

const char* besselJ(ld v, ld x, ld* value) {
  *value = 0;
  ld s = 1;
  const ld an0 = std::fabs(v);
  if (std::floor(an0) == an0) {
    const ld i = an0 - 16384 * std::floor(an0 / 16384);
    const bool odd = std::fmod(i, 2.0L) != 0;
    if (v < 0) {
      if (odd) s = -s;
      v = an0;
    }
    if (x < 0) {
      if (odd) s = -s;
      x = -x;
    }
    if (v == 0) {
      *value = besselJ0(x);
      return nullptr;
    }
    if (v == 1) {
      *value = s * besselJ1(x);
      return nullptr;
    }
  }
  if (x < 0) return keys::DOMAIN_ERROR;
  const ld an = std::fabs(v);
  const char* failure = nullptr;
  const ld y = std::fabs(x);
  ld k = 3.6L * std::sqrt(y);
  if (an > 17) {
    if (y < 3.6L * std::sqrt(an)) {
      *value = s * besselJSeries(v, x, &failure);
      return failure;
    }
    if (an < k) {
      *value = s * besselJHankel(v, x);
      return nullptr;
    }
  }
  if (an >= 200) {
    if (v < 0) return keys::SIGINIFICANCE_LOST;
    const ld t = x / v / v;
    if (t > 0.3L) {
      *value = besselJHankel(v, x);
      return nullptr;
    }
    if ((failure = besselJLargeOrder(v, x, value))) return failure;
    *value *= s;
    return nullptr;
  }
  ld q = 1;
  if (std::floor(an) == an) {
    ld order = v;
    k = 0;
    q = besselJRatio(&order, x, &k, true);
    if (k == 0) {
      *value = s * besselJ0(x) / q;
      return nullptr;
    }
    if (k == 1) {
      *value = s * besselJ1(x) / q;
      return nullptr;
    }
  }
  if (k <= 17) k = 2;
  if (an < k + 3) {
    k = v;
    q = 1;
  } else {
    if (v < 0) k = -k;
    k = std::floor(k) + (v - std::floor(v));
    if (v > 0) {
      ld order = v;
      q = besselJRatio(&order, x, &k, true);
    } else {
      ld start = k;
      k = v;
      q = besselJRatio(&start, x, &k, true);
      k = start;
    }
    // An unbounded ratio: J_v is below every double for v > 0, beyond them for v < 0.
    if (q == 0 || std::isinf(q)) return v > 0 ? nullptr : keys::OVERFLOW;
  }
  const ld h = bessel_j_direct(k, x, &failure);
  if (failure) return failure;
  *value = v > 0 ? s * h / q : s * h * q;
  return nullptr;
}

}  // namespace specialfns
