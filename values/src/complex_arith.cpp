// Complex arithmetic on DCOMPLEX.
#include <cmath>

#include "values/complex_division.h"
#include "values/complex_helpers.h"

DCOMPLEX Complex(double re, double im) { return {re, im}; }

DCOMPLEX Cadd(DCOMPLEX a, DCOMPLEX b) { return {a.r + b.r, a.i + b.i}; }

DCOMPLEX Csub(DCOMPLEX a, DCOMPLEX b) { return {a.r - b.r, a.i - b.i}; }

DCOMPLEX Cmul(DCOMPLEX a, DCOMPLEX b) { return {a.r * b.r - a.i * b.i, a.i * b.r + a.r * b.i}; }

DCOMPLEX Conjg(DCOMPLEX z) { return {z.r, -z.i}; }

DCOMPLEX Cdiv(DCOMPLEX a, DCOMPLEX b) {
  const auto q = ts::smith_quotient(a.r, a.i, b.r, b.i);
  return {q.re, q.im};
}

double Cabs(DCOMPLEX z) {
  const double x = std::fabs(z.r);
  const double y = std::fabs(z.i);
  if (z.i == 0.0) return x;
  if (z.r == 0.0) return y;
  const double m = x > y ? x : y;
  const double s = x > y ? y : x;
  const double t = s / m;
  return m * std::sqrt(1.0 + t * t);
}

DCOMPLEX Csqrt(DCOMPLEX z) {
  if (z.r == 0.0 && z.i == 0.0) return {0.0, 0.0};
  const double x = std::fabs(z.r);
  const double y = std::fabs(z.i);
  double w;
  if (x >= y) {
    const double t = y / x;
    w = std::sqrt(x) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + t * t)));
  } else {
    const double t = x / y;
    w = std::sqrt(y) * std::sqrt(0.5 * (t + std::sqrt(1.0 + t * t)));
  }
  if (z.r >= 0.0) return {w, z.i / (2.0 * w)};
  const double im = z.i >= 0.0 ? w : -w;
  return {z.i / (2.0 * im), im};
}

DCOMPLEX RCmul(double x, DCOMPLEX z) { return {x * z.r, x * z.i}; }
