// The Gauss hypergeometric function 2F1(a, b; c; x), |x| <= 1: the power series, closed
// forms, the Euler and Pfaff transformations, the transformation to 1 - x and the digamma
// expansion where c - a - b is a whole number.
#include <cmath>

#include "complex_ops.h"
#include "fp_trap.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

constexpr ld EXACT = 0x1p-52L;        // tests of x against 0 and 1
constexpr ld WHOLE = 1e-13L;          // whole-number tests, |x| = 1
constexpr ld WHOLE_EXPONENT = 1e-10L; // c - a - b whole
constexpr int SERIES_TERMS = 1000;
constexpr int DIGAMMA_TERMS = 999;
// B(2k)/(2k) for k = 7 down to 1.
constexpr ld DIGAMMA_SERIES[] = {0.08333333333333333L,  -0.021092796092796094L,
                                 0.007575757575757576L, -0.004166666666666667L,
                                 0.003968253968253968L, -0.008333333333333333L,
                                 0.08333333333333333L};

// The nearest whole number, ties to the even one.
ld roundHalfEven(ld x) {
  const ld v = std::fabs(x) + 0.5L;
  ld r = 0;
  if (v < 1) {
    r = 0;
  } else if (v > 4503599627370495.0L) {
    r = v;
  } else if (v == std::floor(v)) {
    r = std::fmod(v, 2.0L) != 0 ? v - 1 : v;
  } else {
    r = std::floor(v);
  }
  return x < 0 ? -r : r;
}

bool nonpositive_whole(ld v) { return v <= 0 && std::fabs(v - roundHalfEven(v)) < WHOLE; }

// sum_k (a)_k (b)_k / ((c)_k k!) x^k over the real part of x.
ld gaussSeries(ld a, ld b, ld c, ld x) {
  ld term = 1, sum = 1, k = 1;
  for (int n = 0; n < SERIES_TERMS; ++n) {
    term *= x * (a * b / c / k);
    const ld before = sum;
    sum += term;
    a += 1;
    b += 1;
    c += 1;
    k += 1;
    if (sum == before) return sum;
    if (!std::isfinite(sum)) break;
  }
  trap_point();
  if (!(std::fabs(term) < WHOLE * std::fabs(sum))) throw keys::NOT_CONVERGING;
  return sum;
}

// s^d: the real power for a real base, else the complex one.
cplx base_power(cplx s, ld d) {
  if (s.im == 0) return {std::pow(s.re, d), 0};
  return complexPower(s, {d, 0});
}

ld gamma(ld x) { return realGamma(x); }

// Step 13: c - a - b whole, x near 1.
ld digamma_expansion(ld a, ld b, ld c, ld d, cplx s) {
  const ld u = s.re;
  const ld L = std::log(u);
  const ld rd = roundHalfEven(d);
  ld e, d1, d2;
  long long m;
  if (rd >= 0) {
    e = d;
    d1 = d;
    d2 = 0;
    m = static_cast<long long>(rd);
  } else {
    e = -d;
    d1 = 0;
    d2 = d;
    m = static_cast<long long>(-rd);
  }
  ld y = (digamma(1) + digamma(1 + e) - digamma(a + d1) - digamma(b + d1) - L) / gamma(e + 1);
  ld p = (a + d1) * (b + d1) * u / gamma(e + 2);
  ld q = 0;
  bool settled = false;
  for (int k = 1; k <= DIGAMMA_TERMS; ++k) {
    q = p * (digamma(1 + k) + digamma(1 + k + e) - digamma(a + k + d1) - digamma(b + k + d1) - L);
    const ld before = y;
    y += q;
    if (y == before) {
      settled = true;
      break;
    }
    p = p * u * (a + k + d1) / (k + 1);
    p = p * (b + k + d1) / (k + 1 + e);
  }
  if (!settled && !(std::fabs(q) < WHOLE)) throw keys::NOT_CONVERGING;
  if (m == 0) return gamma(c) * y / (gamma(a) * gamma(b));
  ld y1 = 1;
  p = 1;
  for (long long i = 1; i <= m - 1; ++i) {
    const ld t = static_cast<ld>(i - 1);
    p = p * u * (a + t + d2) * (b + t + d2) / (1 - e + t) / (t + 1);
    y1 += p;
  }
  y1 = y1 * gamma(e) * gamma(c) / (gamma(a + d1) * gamma(b + d1));
  y = y * gamma(c) / (gamma(a + d2) * gamma(b + d2));
  if (m % 2 != 0) y = -y;
  const ld qp = std::pow(u, rd);
  if (rd >= 1)
    y *= qp;
  else
    y1 *= qp;
  return y + y1;
}

ld gauss_hyper(ld a, ld b, ld c, cplx x) {
  const ld r = complexModulus(x.re, x.im);
  if (std::fabs(x.re) < EXACT && std::fabs(x.im) < EXACT) return 1;
  if (r > 1) throw keys::OVERFLOW;
  const cplx s{1 - x.re, -x.im};
  const bool flag_a = nonpositive_whole(a);
  const bool flag_b = nonpositive_whole(b);
  if (r < 1) {
    if (std::fabs(b - c) < WHOLE) return complexPower(s, {-a, 0}).re;
    if (std::fabs(a - c) < WHOLE) return complexPower(s, {-b, 0}).re;
  }
  const ld ra = flag_a ? roundHalfEven(a) : a;
  const ld rb = flag_b ? roundHalfEven(b) : b;
  const ld rc = roundHalfEven(c);
  if (c < WHOLE && std::fabs(c - rc) < WHOLE) {
    if ((flag_a && ra > rc) || (flag_b && rb > rc)) return gaussSeries(ra, rb, rc, x.re);
    throw keys::FHYPER_UNDEFINED;
  }
  if (flag_a || flag_b) return gaussSeries(ra, rb, c, x.re);
  const ld d = c - a - b;
  if (std::fabs(x.re - 1) < EXACT && std::fabs(x.im) < EXACT && d > 0)
    return gamma(c) * gamma(d) / gamma(c - a) / gamma(c - b);
  // On the unit circle the function diverges only towards x = 1; from x = -1 to -1/2 Pfaff's
  // transformation below maps x to at most 1/2, for any c - a - b (the series in x itself
  // did not converge there for c - a - b < -10, as with c < 0).
  if (std::fabs(r - 1) < WHOLE && x.re >= -0.5L) {
    if (d <= -1 || (d <= 0 && x.re > 0)) throw keys::OVERFLOW;
  }
  if (std::fabs(d) <= 10 && (nonpositive_whole(c - a) || nonpositive_whole(c - b))) {
    const cplx f{gaussSeries(c - a, c - b, c, x.re), 0};
    return complexMultiply(base_power(s, d), f).re;
  }
  if (x.re < -0.5L) {
    const cplx w = complexDivide({-x.re, -x.im}, s);
    if (c - b < c) return (complexPower(s, {-a, 0}).re) * gaussSeries(a, c - b, c, w.re);
    return (complexPower(s, {-b, 0}).re) * gaussSeries(c - a, b, c, w.re);
  }
  const ld rd = roundHalfEven(d);
  if (x.re <= 0.75L) return gaussSeries(a, b, c, x.re);
  if (std::fabs(d - rd) > WHOLE_EXPONENT) {
    const ld t1 = gaussSeries(a, b, 1 - d, s.re);
    const ld t2 = gaussSeries(c - a, c - b, d + 1, s.re);
    const ld p = complexPower(s, {d, 0}).re;
    return gamma(c) * (gamma(d) * t1 / (gamma(c - a) * gamma(c - b)) +
                       p * gamma(-d) * t2 / (gamma(a) * gamma(b)));
  }
  return digamma_expansion(a, b, c, d, s);
}

}  // namespace

ld digamma(ld x) {
  ld x0 = 0;
  bool reflected = false;
  if (x <= 0) {
    if (x == std::floor(x)) throw keys::DOMAIN;
    x0 = x;
    x = 1 - x;
    reflected = true;
  }
  ld y = 0;
  if (x <= 10 && x == std::floor(x)) {
    for (long long k = static_cast<long long>(x) - 1; k >= 1; --k) y += 1.0L / k;
    y -= EULER;
  } else {
    ld w = 0;
    while (x < 10) {
      w += 1 / x;
      x += 1;
    }
    ld z = 0;
    if (x < 1e9L) {
      z = 1 / (x * x);
      ld poly = DIGAMMA_SERIES[0];
      for (int i = 1; i < 7; ++i) poly = poly * z + DIGAMMA_SERIES[i];
      z *= poly;
    }
    y = std::log(x) - 0.5L / x - z - w;
  }
  if (reflected) y -= PI_L / std::tan(PI_L * x0);
  return y;
}

const char* gaussHyperKernel(ld a, ld b, ld c, ld xr, ld xi, ld* value) {
  try {
    *value = gauss_hyper(a, b, c, {xr, xi});
  } catch (const char* failure) {
    *value = 0;
    return failure;
  }
  return nullptr;
}

}  // namespace specialfns
