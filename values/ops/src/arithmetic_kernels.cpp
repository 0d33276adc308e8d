// Scalar kernels of the arithmetic operators.
#include <cmath>

#include "values/complex_division.h"
#include "valueops/arithmetic.h"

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
  const auto q = ts::operator_quotient<long double>(a.rp, a.ip, b.rp, b.ip);
  out = {static_cast<double>(q.re), static_cast<double>(q.im)};
}

void tsneg(scalar_val& out, const scalar_val& a) { out = {-a.rp, -a.ip}; }

void tsconjugate(scalar_val& out, const scalar_val& a) { out = {a.rp, -a.ip}; }
