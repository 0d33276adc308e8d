// The regularised incomplete Gamma functions: the power series below max(1, a), the
// continued fraction above.
#include <cmath>

#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

// a ln x - x - ln Gamma(a): the log of the prefactor x^a e^-x / Gamma(a).
const char* log_prefactor(ld a, ld x, ld* v) {
  ld lg = 0;
  if (const char* failure = lnGammaReal(a, &lg)) return failure;
  *v = a * std::log(x) - x - lg;
  if (*v < -LARGEST_LOG) return keys::UNDERFLOW;
  return nullptr;
}

}  // namespace

const char* lowerGammaRatio(ld a, ld x, ld* p) {
  *p = 0;
  if (x <= 0 || a <= 0) return nullptr;
  if (x > 1 && x > a) {
    ld q = 0;
    if (const char* failure = upperGammaRatio(a, x, &q)) return failure;
    *p = 1 - q;
    return nullptr;
  }
  ld v = 0;
  if (const char* failure = log_prefactor(a, x, &v)) return failure;
  ld r = a;
  ld term = 1;
  ld sum = 1;
  for (int k = 0; k < SERIES_CAP; ++k) {
    r += 1;
    term *= x / r;
    sum += term;
    if (!(term / sum > SERIES_TOLERANCE)) break;
  }
  *p = sum * std::exp(v) / a;
  return nullptr;
}

const char* upperGammaRatio(ld a, ld x, ld* q) {
  *q = 1;
  if (x <= 0 || a <= 0) return nullptr;
  if (x < 1 || x < a) {
    ld p = 0;
    if (const char* failure = lowerGammaRatio(a, x, &p)) return failure;
    *q = 1 - p;
    return nullptr;
  }
  ld v = 0;
  if (const char* failure = log_prefactor(a, x, &v)) {
    *q = 0;
    return failure;
  }
  v = std::exp(v);
  ld y = 1 - a;
  ld z = x + y + 1;
  ld c = 0;
  ld p2 = 1, q2 = x, p1 = x + 1, q1 = z * x;
  ld ans = p1 / q1;
  for (int k = 0; k < SERIES_CAP; ++k) {
    c += 1;
    y += 1;
    z += 2;
    const ld yc = y * c;
    const ld p = p1 * z - p2 * yc;
    const ld qq = q1 * z - q2 * yc;
    ld t = 1;
    if (qq != 0) {
      const ld r = p / qq;
      t = std::fabs((ans - r) / r);
      ans = r;
    }
    p2 = p1;
    q2 = q1;
    p1 = p;
    q1 = qq;
    if (std::fabs(p) > RESCALE_BOUND) {
      p2 /= RESCALE_BOUND;
      q2 /= RESCALE_BOUND;
      p1 /= RESCALE_BOUND;
      q1 /= RESCALE_BOUND;
    }
    if (!(t > SERIES_TOLERANCE)) break;
  }
  *q = ans * v;
  return nullptr;
}

// Q(a, x) Gamma(a): the upper ratio directly, not 1 - P, which keeps no digits of a small Q.
ld upperGamma(ld a, ld x) {
  ld g = 0;
  if (const char* failure = realGammaStatus(a, &g)) throw failure;
  ld q = 0;
  if (const char* failure = upperGammaRatio(a, x, &q)) throw failure;
  return q * g;
}

}  // namespace specialfns
