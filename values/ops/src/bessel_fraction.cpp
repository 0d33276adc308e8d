// Steed's continued fraction of K_mu and K_(mu+1).
#include "valueops/bessel_fraction.h"

#include <cmath>

SteedFraction steed_k_fraction(long double mu, long double x, long double tolerance,
                               int max_steps) {
  using ld = long double;
  const ld a1 = 0.25L - mu * mu;
  ld b = 2 * (1 + x);
  ld d = 1 / b;
  ld h = d;
  ld delh = d;
  ld q1 = 0;
  ld q2 = 1;
  ld q = a1;
  ld c = a1;
  ld a = -a1;
  ld s = 1 + q * delh;
  for (int i = 1; i < max_steps; ++i) {
    a -= 2 * i;
    c = -a * c / (i + 1);
    const ld qnew = (q1 - b * q2) / a;
    q1 = q2;
    q2 = qnew;
    q += c * qnew;
    b += 2;
    d = 1 / (b + a * d);
    delh = (b * d - 1) * delh;
    h += delh;
    const ld dels = q * delh;
    s += dels;
    if (!(std::fabs(dels / s) > tolerance)) break;
  }
  return {s, h * a1};
}
