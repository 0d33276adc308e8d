// Scalar kernels of the arithmetic operators.
#include <cfenv>
#include <cmath>

#include "values/complex_division.h"
#include "valueops/arithmetic.h"

namespace {

// A NaN operand leaves a NaN result: it raises the invalid-operation flag, as a trapping
// unit's use of the operand would, so the caller's guard answers "floating point error".
inline void flag_nan(const scalar_val& out) {
  if (std::isnan(out.rp) || std::isnan(out.ip)) std::feraiseexcept(FE_INVALID);
}

}  // namespace

void tsadd(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp + b.rp, a.ip + b.ip};
  flag_nan(out);
}

void tssub(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp - b.rp, a.ip - b.ip};
  flag_nan(out);
}

void tsmult(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp * b.rp - a.ip * b.ip, a.rp * b.ip + a.ip * b.rp};
  flag_nan(out);
}

// The ratio is the larger part of b over the smaller. It is kept in extended precision all
// through: its extended range holds the ratio and its products for any two finite parts, so
// only a quotient beyond the double range overflows (a double ratio would overflow for
// parts far apart in magnitude, such as 1e-300 and 1e300).
void tsdiv(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  const auto q = ts::operator_quotient<long double>(a.rp, a.ip, b.rp, b.ip);
  out = {static_cast<double>(q.re), static_cast<double>(q.im)};
  flag_nan(out);
}

void tsneg(scalar_val& out, const scalar_val& a) {
  out = {-a.rp, -a.ip};
  flag_nan(out);
}

void tsconjugate(scalar_val& out, const scalar_val& a) {
  out = {a.rp, -a.ip};
  flag_nan(out);
}
