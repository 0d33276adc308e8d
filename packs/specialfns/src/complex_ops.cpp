#include "complex_ops.h"

#include <cfloat>
#include <cmath>

#include "valuehelpers/structured_exceptions.h"
#include "values/complex_division.h"
#include "values/message_keys.h"

namespace specialfns {

cplx complexMultiply(cplx a, cplx b) {
  return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

cplx complexDivide(cplx a, cplx b) {
  const auto q = ts::smith_quotient_axes_exact(a.re, a.im, b.re, b.im);
  return {q.re, q.im};
}

cplx complexExp(cplx z) {
  const ld e = std::exp(z.re);
  if (z.im == 0) return {e, 0};
  return {e * std::cos(z.im), e * std::sin(z.im)};
}

ld complexAbsGuarded(cplx z) {
  const ld m = complexModulus(z.re, z.im);
  if (m > DBL_MAX) throw SE_FPEOverflow_Exception(STATUS_FLOAT_OVERFLOW, nullptr);
  return m;
}

ld complexModulus(ld x, ld y) {
  if (y == 0) return std::fabs(x);
  if (x == 0) return std::fabs(y);
  return std::hypot(x, y);
}

ld complexArgument(ld y, ld x) {
  if (x == 0) return y > 0 ? PI_L / 2 : -PI_L / 2;
  if (y != 0) return std::atan2(y, x);
  return x > 0 ? 0 : PI_L;
}

cplx complexLog(ld x, ld y) { return {std::log(complexModulus(x, y)), complexArgument(y, x)}; }

cplx complexSine(ld x, ld y) {
  if (x == 0) return {0, std::sinh(y)};
  if (y != 0) return {std::sin(x) * std::cosh(y), std::cos(x) * std::sinh(y)};
  return {std::sin(x), 0};
}

cplx complexSquare(cplx z) { return {z.re * z.re - z.im * z.im, 2 * z.re * z.im}; }

cplx complexIntPower(cplx z, int n) {
  long long m = n;
  if (m < 0) {
    z = complexDivide({1, 0}, z);
    m = -m;
  }
  cplx r{1, 0};
  while (m > 0) {
    if (m & 1) r = complexMultiply(r, z);
    m >>= 1;
    if (m > 0) z = complexSquare(z);
  }
  return r;
}

cplx complexPower(cplx z, cplx w) {
  if (w.re == 0 && w.im == 0) return {1, 0};
  cplx r{};
  if (z.re == 0 && z.im == 0) {
    if (w.re >= 0 || w.im != 0) return {0, 0};
    throw keys::SINGULARITY;
  }
  const ld eps = LDBL_EPSILON;
  if (z.im == 0 && w.im == 0 && z.re >= 0) {
    r = {std::pow(z.re, w.re), 0};
  } else if (w.im == 0 && w.re == 1) {
    r = z;
  } else if (w.im == 0 && w.re == 2) {
    r = complexSquare(z);
  } else if (w.im == 0 && std::floor(w.re + eps) == w.re) {
    const ld n = w.re;
    if (z.im == 0) {
      r = {std::pow(z.re, n), 0};
    } else if (z.re == 0 && std::fabs(n) < 2147483647) {
      const ld m = std::pow(z.im, n);
      switch (static_cast<int>(std::fmod(std::fmod(n, 4.0L) + 4, 4.0L))) {
        case 0: r = {m, 0}; break;
        case 1: r = {0, m}; break;
        case 2: r = {-m, 0}; break;
        default: r = {0, -m}; break;
      }
    } else if (std::fabs(n) < 2147483647) {
      r = complexIntPower(z, static_cast<int>(n));
    } else {
      const cplx l{std::log(complexAbsGuarded(z)), complexArgument(z.im, z.re)};
      r = complexExp(complexMultiply(w, l));
    }
  } else {
    const cplx l{std::log(complexAbsGuarded(z)), complexArgument(z.im, z.re)};
    r = complexExp(complexMultiply(w, l));
  }
  if (r.re > 1e307L || r.im > 1e307L) throw keys::OVERFLOW;
  return r;
}

}  // namespace specialfns
