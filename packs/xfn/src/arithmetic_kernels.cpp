// Scalar kernels of the arithmetic operators.
#include <cmath>

#include "xfn/arithmetic.h"

void tsadd(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp + b.rp, a.ip + b.ip};
}

void tssub(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp - b.rp, a.ip - b.ip};
}

void tsmult(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp * b.rp - a.ip * b.ip, a.rp * b.ip + a.ip * b.rp};
}

// The ratio is the larger part of b over the smaller. It is kept in extended precision all
// through: its extended range holds the ratio and its products for any two finite parts, so
// only a quotient beyond the double range overflows (a double ratio would overflow for
// parts far apart in magnitude, such as 1e-300 and 1e300).
void tsdiv(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  const long double ar = a.rp;
  const long double ai = a.ip;
  const long double br = b.rp;
  const long double bi = b.ip;
  long double re = 0;
  long double im = 0;
  if (bi == 0) {
    // Zero parts stay zero, so 0 / 0 is 0; a non-zero part over 0 raises division by zero.
    if (ar != 0) re = ar / br;
    if (ai != 0) im = ai / br;
  } else if (br == 0) {
    re = ai / bi;
    im = -ar / bi;
  } else if (std::fabs(bi) > std::fabs(br)) {
    const long double r = bi / br;
    const long double d = br + bi * r;
    re = (ar + ai * r) / d;
    im = (ai - ar * r) / d;
  } else {
    const long double r = br / bi;
    const long double d = bi + br * r;
    re = (ar * r + ai) / d;
    im = (ai * r - ar) / d;
  }
  out = {static_cast<double>(re), static_cast<double>(im)};
}

void tsneg(scalar_val& out, const scalar_val& a) { out = {-a.rp, -a.ip}; }

void tsconjugate(scalar_val& out, const scalar_val& a) { out = {a.rp, -a.ip}; }
