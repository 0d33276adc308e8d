// The regularised incomplete beta function by its two continued fractions.
#include <cmath>

#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

constexpr int BETA_FRACTION_STEPS = 100;

// The continued fraction in z with the coefficient sequences k[0..7], each advanced by
// step[0..7] after every pair of terms. Ends with the current value after 100 steps.
ld beta_fraction(ld z, ld k[8], const ld step[8]) {
  ld p2 = 0, q2 = 1, p1 = 1, q1 = 1;
  ld ans = 1;
  for (int n = 0; n < BETA_FRACTION_STEPS; ++n) {
    ld u = -(z * k[0] * k[1]) / (k[2] * k[3]);
    ld p = p1 + p2 * u;
    ld q = q1 + q2 * u;
    p2 = p1;
    p1 = p;
    q2 = q1;
    q1 = q;
    u = (z * k[4] * k[5]) / (k[6] * k[7]);
    p = p1 + p2 * u;
    q = q1 + q2 * u;
    p2 = p1;
    p1 = p;
    q2 = q1;
    q1 = q;
    ld t = 1;
    if (q != 0) {
      const ld r = p / q;
      if (r != 0) {
        t = std::fabs((ans - r) / r);
        ans = r;
      }
    }
    if (t < SERIES_TOLERANCE) return ans;
    for (int i = 0; i < 8; ++i) k[i] += step[i];
    if (std::fabs(q) + std::fabs(p) > RESCALE_BOUND) {
      p2 /= RESCALE_BOUND;
      p1 /= RESCALE_BOUND;
      q2 /= RESCALE_BOUND;
      q1 /= RESCALE_BOUND;
    }
    if (std::fabs(q) < SERIES_TOLERANCE || std::fabs(p) < SERIES_TOLERANCE) {
      p2 *= RESCALE_BOUND;
      p1 *= RESCALE_BOUND;
      q2 *= RESCALE_BOUND;
      q1 *= RESCALE_BOUND;
    }
  }
  return ans;
}

ld betaFractionA(ld a, ld b, ld x) {
  ld k[8] = {a, a + b, a, a + 1, 1, b - 1, a + 1, a + 2};
  static constexpr ld step[8] = {1, 1, 2, 2, 1, -1, 2, 2};
  return beta_fraction(x, k, step);
}

ld betaFractionB(ld a, ld b, ld x) {
  ld k[8] = {a, b - 1, a, a + 1, 1, a + b, a + 1, a + 2};
  static constexpr ld step[8] = {1, -1, 2, 2, 1, 1, 2, 2};
  return beta_fraction(x / (1 - x), k, step);
}

}  // namespace

const char* betaRatio(ld x, ld a, ld b, ld* value) {
  *value = 0;
  if (a <= 0 || b <= 0 || x < 0 || x > 1) return keys::DOMAIN_ERROR;
  if (x == 0) return nullptr;
  if (x == 1) {
    *value = 1;
    return nullptr;
  }
  if (a == 1) {
    if (b == 1)
      *value = x;
    else if (b > 1e-15L)
      *value = 1 - std::pow(1 - x, b);
    else
      *value = -b * std::log1p(-x);
    return nullptr;
  }
  bool flag = false;
  ld p = a, q = b, y = x, yc = 1 - x;
  if (x > a / (a + b)) {
    flag = true;
    p = b;
    q = a;
    y = 1 - x;
    yc = x;
  }
  const ld t = p != 1 ? (p + q - 2) * y / (p - 1) : 0;
  ld w = 0;
  ld e = 0;
  if (t >= 1) {
    w = betaFractionB(p, q, y);
    e = q - 1;
  } else {
    w = betaFractionA(p, q, y);
    e = q;
  }
  ld lpq = 0, lp = 0, lq = 0;
  if (const char* failure = lnGammaReal(p + q, &lpq)) return failure;
  if (const char* failure = lnGammaReal(p, &lp)) return failure;
  if (const char* failure = lnGammaReal(q, &lq)) return failure;
  const ld s = p * std::log(y) + e * std::log(yc) + lpq - lp - lq + std::log(w / p);
  if (s >= -LARGEST_LOG) {
    *value = flag ? 1 - std::exp(s) : std::exp(s);
    return nullptr;
  }
  if (!flag) return keys::UNDERFLOW;
  *value = 1;
  return nullptr;
}

}  // namespace specialfns
