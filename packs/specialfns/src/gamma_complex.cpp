// Gamma of a complex argument: log-Gamma by Stirling's series after shifting the argument up
// by 11, reflection for real parts below 1/2, whole numbers from the factorial table.
#include <cmath>

#include "complex_ops.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/complex_division.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/factorial.h"

namespace specialfns {
namespace {

// Stirling's series: 1/(12 w) - 1/(360 w^3) + 1/(1260 w^5) - 1/(1680 w^7) + 1/(1188 w^9).
constexpr ld STIRLING_DIVISORS[] = {12, -360, 1260, -1680, 1188};

cplx complexQuotient(cplx a, cplx b) {
  const auto q = ts::smith_quotient(a.re, a.im, b.re, b.im);
  return {q.re, q.im};
}

cplx complexLnGamma(ld x, ld y) {
  cplx s{0, 0};
  for (int k = 0; k <= 10; ++k) {
    const cplx l = complexLog(x + k, y);
    s.re -= l.re;
    s.im -= l.im;
  }
  const cplx w{x + 11, y};
  const cplx q = complexQuotient({1, 0}, complexMultiply(w, w));
  cplx p = complexQuotient({1, 0}, w);
  for (ld divisor : STIRLING_DIVISORS) {
    s.re += p.re / divisor;
    s.im += p.im / divisor;
    p = complexMultiply(p, q);
  }
  const cplx m = complexMultiply({x + 10.5L, y}, complexLog(x + 11, y));
  return {s.re + m.re + HALF_LN_2PI - x - 11, s.im + m.im - y};
}

}  // namespace

scalar_val complexGamma(const scalar_val& z) {
  const ld x = z.rp;
  const ld y = z.ip;
  if (z.ip == 0 && nonint(z.rp) == 0) {
    if (z.rp <= 0) throw keys::GAMMA_UNDEFINED_ARG[1];
    return {factorial(static_cast<int>(std::floor(z.rp + 0.1)) - 1), 0};
  }
  const bool reflect = x < 0.5L;
  cplx w = reflect ? complexLnGamma(1 - x, -y) : complexLnGamma(x, y);
  if (reflect) w = {-w.re, -w.im};
  if (y == 0) w.im = 0;
  cplx g = complexExp(w);
  if (reflect) {
    // sin(pi z) from the distance to the nearest whole number, so that no digits of it are
    // lost near the poles: sin(pi (n + r)) = (-1)^n sin(pi r).
    const ld n = std::nearbyint(x);
    cplx s = complexSine(PI_L * (x - n), PI_L * y);
    if (std::fmod(n, 2.0L) != 0) s = {-s.re, -s.im};
    g = complexMultiply(g, complexDivide({PI_L, 0}, s));
  }
  return {static_cast<double>(g.re), static_cast<double>(g.im)};
}

}  // namespace specialfns
