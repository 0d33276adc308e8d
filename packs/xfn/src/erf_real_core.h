// The pieces erf and erfc of real arguments share: the tables, the sum of an exact product and
// a small correction, and one element of each function (all forced inline, so that the loops'
// elements overlap).
//
// |x| < 1/4: erf(x) = x (c0 + x^2 Q(x^2)). From 1/4 on: erfc(x) = e^(-x^2) R(x), R(x) = erfc(x)
// e^(x^2) a polynomial in x - c on 16 pieces of each binade, and e^(-x^2) = 2^-m 2^(-j/64)
// e^-r from x^2 split exactly in two and reduced by multiples of ln 2 / 64. The leading parts
// of c0, R(c) and 2^(-j/64) have 26 significant bits, so that their products with the 26-bit
// half of x, or with each other, are exact.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "erf_real.h"

namespace erf_core {


struct ErfcxPiece {
  double centre;
  double hi;  // R(centre): 26 significant bits, then the rest
  double lo;
  double c[9];  // coefficients of (x - centre)^1 .. ^9
};

#include "erf_tables.inc"

static_assert(ERFCX_DEGREE == 9, "the pieces' coefficients");

constexpr double SERIES_BELOW = 0.25;
constexpr double ERF_IS_ONE_FROM = 6;       // erfc(6) is below half a unit of 1
constexpr double ERFC_IS_ZERO_FROM = 27.3;  // erfc(27.3) is below the smallest double
constexpr double TINY = 0x1p-600;           // erf(x) = 2x/sqrt(pi) below

// A value lead + rest, lead exact, |rest| well below |lead|.
struct Sum {
  double lead;
  double rest;
};

// The leading 26 bits of x (Veltkamp's split).
[[gnu::always_inline]] inline double high_half(double x) {
  const double t = 134217729.0 * x;  // 2^27 + 1
  return t - (t - x);
}

// 2^-m for 0 <= m <= 1022.
[[gnu::always_inline]] inline double power_of_half(int m) {
  const uint64_t bits = static_cast<uint64_t>(1023 - m) << 52;
  double f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// erf(a) for TINY <= a < 1/4.
[[gnu::always_inline]] inline Sum erf_series(double a) {
  const double s = a * a;
  double q = ERF_SERIES[6];
  for (int k = 5; k >= 0; --k) q = q * s + ERF_SERIES[k];
  const double ah = high_half(a);
  return {ERF_C0_HI * ah, ERF_C0_HI * (a - ah) + (ERF_C0_LO * a + a * s * q)};
}

// erfc(a) = (lead + rest) 2^-scale for 1/4 <= a < ERFC_IS_ZERO_FROM.
[[gnu::always_inline]] inline Sum erfc_scaled(double a, int& scale) {
  uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  const int binade = static_cast<int>(bits >> 52) - 1023;
  const int index = (binade - ERFCX_FIRST_BINADE) * ERFCX_PIECES_PER_BINADE +
                    static_cast<int>((bits >> 48) & 15);
  const ErfcxPiece& p = ERFCX_PIECES[index];
  const double u = a - p.centre;  // exact: both in one binade
  double t = p.c[8];
  for (int k = 7; k >= 0; --k) t = t * u + p.c[k];
  const double r_rest = p.lo + t * u;
  // a^2 = sh + sl exactly; sh = k ln2/64 + (r - sl).
  const double ah = high_half(a), al = a - ah;
  const double sh = a * a;
  const double sl = ((ah * ah - sh) + 2 * ah * al) + al * al;
  constexpr double ROUND = 0x1.8p52;
  const double kd = (sh * SIXTY_FOUR_OVER_LN2 + ROUND) - ROUND;
  const double r = ((sh - kd * LN2_64_HI) - kd * LN2_64_LO) + sl;
  // e^-r - 1, |r| <= 0.0055.
  const double q =
      -r * (1 - r * (0.5 - r * (1.0 / 6 - r * (1.0 / 24 - r * (1.0 / 120 - r * (1.0 / 720))))));
  const int k = static_cast<int>(kd);
  const double* two = EXP2_NEG[k & 63];
  scale = k >> 6;
  return {two[0] * p.hi,
          two[0] * r_rest + (two[1] + (two[0] + two[1]) * q) * (p.hi + r_rest)};
}

// c + sign (lead + rest) 2^-scale, for c = 1 or 2 not below the scaled value.
[[gnu::always_inline]] inline double from_constant(double c, double sign, Sum s, int scale) {
  const double f = sign * power_of_half(scale);
  const double lead = s.lead * f;  // exact
  const double sum = c + lead;
  const double error = (c - sum) + lead;
  return sum + (error + s.rest * f);
}

[[gnu::always_inline]] inline double erf_one(double x) {
  const double a = std::fabs(x);
  double v = 0;
  if (a < TINY) {
    v = static_cast<double>(a * xfn_detail::TWO_OVER_SQRT_PI);
  } else if (a < SERIES_BELOW) {
    const Sum s = erf_series(a);
    v = s.lead + s.rest;
  } else if (a < ERF_IS_ONE_FROM) {
    int m = 0;
    const Sum s = erfc_scaled(a, m);
    v = from_constant(1, -1, s, m);
  } else if (a >= ERF_IS_ONE_FROM) {
    v = 1;
  } else {
    return x;  // NaN
  }
  return std::copysign(v, x);
}

// Below 2^-1000 the sum is scaled in extended range and rounded once, also to a subnormal
// number.
constexpr int SCALED_IN_EXTENDED_FROM = 1001;

[[gnu::always_inline]] inline double erfc_one(double x) {
  const double a = std::fabs(x);
  if (a < TINY) return 1;
  if (x < 0) {
    if (a < SERIES_BELOW) return from_constant(1, 1, erf_series(a), 0);
    if (a >= ERF_IS_ONE_FROM) return 2;
    int m = 0;
    const Sum s = erfc_scaled(a, m);
    return from_constant(2, -1, s, m);
  }
  if (a < SERIES_BELOW) return from_constant(1, -1, erf_series(a), 0);
  if (a < ERFC_IS_ZERO_FROM) {
    int m = 0;
    const Sum s = erfc_scaled(a, m);
    if (m < SCALED_IN_EXTENDED_FROM) return (s.lead + s.rest) * power_of_half(m);
    return static_cast<double>(std::ldexp(static_cast<long double>(s.lead) + s.rest, -m));
  }
  return a >= ERFC_IS_ZERO_FROM ? 0 : x;  // x NaN: NaN
}

}  // namespace erf_core
