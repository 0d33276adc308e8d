// The real Airy functions and their derivatives: power series near 0 (and for Bi on the
// whole positive axis, where its terms are all positive), the modified Bessel function
// K of order 1/3 and 2/3 for Ai above 2.09, and Bessel functions of order +-1/3, +-2/3 on
// the oscillating side below -2.09.
#include <cmath>

#include "complex_ops.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "valueops/bessel_fraction.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

constexpr ld LARGEST_ARGUMENT = 103.892L;
constexpr ld SERIES_EDGE = 2.09L;
constexpr ld AI0 = 0.3550280538878172392600631860041831763980L;   // Ai(0)
constexpr ld MINUS_AIP0 = 0.2588194037928067984051835601892039634791L;  // -Ai'(0)
constexpr ld SQRT3 = 1.7320508075688772935274463415058723669L;

struct Airy {
  ld ai, aip, bi, bip;
};

// The two power series f, g and their derivatives.
Airy airy_series(ld x) {
  const ld z = x * x * x;
  ld f = 1, g = x, fp = x * x / 2, gp = 1;
  ld uf = 1, ug = x, ufp = fp, ugp = 1;
  for (int k = 1; k < SERIES_CAP; ++k) {
    const ld k3 = 3.0L * k;
    uf *= z / (k3 * (k3 - 1));
    ug *= z / ((k3 + 1) * k3);
    ugp *= z / (k3 * (k3 - 2));
    if (k >= 2) {
      ufp *= z / ((k3 - 1) * (k3 - 3));
      fp += ufp;
    }
    f += uf;
    g += ug;
    gp += ugp;
    const ld t = std::fmax(std::fmax(std::fabs(uf / f), std::fabs(ug) / std::fmax(std::fabs(g), 1e-300L)),
                           std::fmax(std::fabs(ufp) / std::fmax(std::fabs(fp), 1e-300L), std::fabs(ugp / gp)));
    if (!(t > SERIES_TOLERANCE * 1e-3L)) break;
  }
  return {AI0 * f - MINUS_AIP0 * g, AI0 * fp - MINUS_AIP0 * gp, SQRT3 * (AI0 * f + MINUS_AIP0 * g),
          SQRT3 * (AI0 * fp + MINUS_AIP0 * gp)};
}

// K_(1/3)(x) and K_(2/3)(x) for x >= 2 by Steed's continued fraction.
void bessel_k_third(ld x, ld* k13, ld* k23) {
  const ld mu = -1.0L / 3;
  const SteedFraction f = steed_k_fraction(mu, x, 1e-21L, SERIES_CAP - 1);
  *k13 = std::sqrt(PI_L / (2 * x)) * std::exp(-x) / f.s;
  *k23 = *k13 * (mu + x + 0.5L - f.ratio) / x;
}

Airy airy_large_positive(ld x) {
  const ld t = std::sqrt(x);
  const ld zeta = 2 * x * t / 3;
  ld k13 = 0, k23 = 0;
  bessel_k_third(zeta, &k13, &k23);
  Airy r = airy_series(x);
  r.ai = t * k13 / (PI_L * SQRT3);
  r.aip = -x * k23 / (PI_L * SQRT3);
  return r;
}

Airy airy_oscillating(ld x) {
  const ld t = -x;
  const ld zeta = 2 * t * std::sqrt(t) / 3;
  ld jp1 = 0, jm1 = 0, jp2 = 0, jm2 = 0;
  const char* failure = besselJ(1.0L / 3, zeta, &jp1);
  if (!failure) failure = besselJ(-1.0L / 3, zeta, &jm1);
  if (!failure) failure = besselJ(2.0L / 3, zeta, &jp2);
  if (!failure) failure = besselJ(-2.0L / 3, zeta, &jm2);
  if (failure) throw failure;
  const ld rt = std::sqrt(t);
  return {rt * (jp1 + jm1) / 3, t * (jp2 - jm2) / 3, rt * (jm1 - jp1) / SQRT3,
          t * (jm2 + jp2) / SQRT3};
}

Airy airy_all(ld x) {
  if (x <= -SERIES_EDGE) return airy_oscillating(x);
  if (x >= SERIES_EDGE) return airy_large_positive(x);
  return airy_series(x);
}

}  // namespace

void airyFunctions(ld x, ld* ai, ld* aip, ld* bi, ld* bip) {
  if (x > LARGEST_ARGUMENT) throw keys::DOMAIN;
  const Airy r = airy_all(x);
  *ai = r.ai;
  *aip = r.aip;
  *bi = r.bi;
  *bip = r.bip;
}

const char* airyPair(ld x, ld* ai, ld* bi) {
  if (x > LARGEST_ARGUMENT) {
    *ai = 0;
    *bi = 0x1.fffffffffffffp1023L;
    return keys::DOMAIN_ERROR;
  }
  if (x < -1e205L) {
    *ai = 0;
    *bi = 0;
    return keys::SIGNIFICANCE_LOST;
  }
  try {
    const Airy r = airy_all(x);
    *ai = r.ai;
    *bi = r.bi;
  } catch (const char* failure) {
    return failure;
  }
  return nullptr;
}

}  // namespace specialfns
