// The power kernel.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "values/complex_helpers.h"
#include "values/message_keys.h"
#include "valueops/powers.h"

namespace {

constexpr double EPSILON = 2.220446049250313e-16;  // 2^-52
constexpr double LARGEST_RESULT = 1e307;
constexpr long double PI = 3.141592653589793238462643383279502884L;
// Whole exponents up to this size go through repeated squaring.
constexpr double LARGEST_SQUARING_EXPONENT = 2147483647.0;

void refuse_overflow(const scalar_val& r) {
  if (r.rp > LARGEST_RESULT || r.ip > LARGEST_RESULT) throw keys::OVERFLOW;
}

bool is_whole(double x) { return std::floor(x + EPSILON) == x; }

// A complex number (re + i im) 2^exp whose larger part lies in [1, 2) (or 0): powers of
// any size keep their digits without overflow or underflow until the final result.
struct Scaled {
  long double re;
  long double im;
  int64_t exp;
};

void normalize(Scaled& v) {
  const long double larger = std::fmax(std::fabs(v.re), std::fabs(v.im));
  if (larger == 0) return;
  const int k = std::ilogb(larger);
  v.re = std::scalbn(v.re, -k);
  v.im = std::scalbn(v.im, -k);
  v.exp += k;
}

Scaled times(const Scaled& a, const Scaled& b) {
  Scaled p{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re, a.exp + b.exp};
  normalize(p);
  return p;
}

// z^n by squaring from the lowest bit of n, in extended precision with a separate exponent;
// a negative n takes the reciprocal of z^|n| at the end, so the rounding of 1/z is not
// raised to the n-th power. Only the final narrowing to double can overflow.
scalar_val integer_power(const scalar_val& z, int64_t n) {
  const bool reciprocal = n < 0;
  if (reciprocal) n = -n;
  Scaled result{1, 0, 0};
  Scaled square{z.rp, z.ip, 0};
  normalize(square);
  for (;;) {
    if (n & 1) result = times(result, square);
    n >>= 1;
    if (n == 0) break;
    square = times(square, square);
  }
  if (reciprocal) {
    // Both parts are below 2 in size, so the squared modulus neither overflows nor vanishes.
    const long double d = result.re * result.re + result.im * result.im;
    result = {result.re / d, -result.im / d, -result.exp};
  }
  // Beyond +-20000 the value is infinite or 0 in extended precision already.
  const int e = static_cast<int>(std::clamp<int64_t>(result.exp, -20000, 20000));
  return {static_cast<double>(std::scalbn(result.re, e)),
          static_cast<double>(std::scalbn(result.im, e))};
}

// The principal value exp(w log z), in extended precision; z is not 0. ln |z| keeps its
// digits near |z| = 1 and needs no magnitude within the double range.
scalar_val general_power(const scalar_val& z, const scalar_val& w) {
  const long double log_r = z.ip == 0   ? std::log(std::fabs(static_cast<long double>(z.rp)))
                            : z.rp == 0 ? std::log(std::fabs(static_cast<long double>(z.ip)))
                                        : log_modulus(z.rp, z.ip);
  long double theta = 0;
  if (z.rp != 0 && z.ip != 0)
    theta = std::atan2(static_cast<long double>(z.ip), static_cast<long double>(z.rp));
  else if (z.ip == 0)
    theta = z.rp > 0 ? 0 : PI;
  else
    theta = z.ip > 0 ? PI / 2 : -PI / 2;
  const long double m = log_r * w.rp - theta * w.ip;
  const long double phi = log_r * w.ip + theta * w.rp;
  const long double scale = std::exp(m);
  return {static_cast<double>(scale * std::cos(phi)), static_cast<double>(scale * std::sin(phi))};
}

}  // namespace

void tspwr(scalar_val& out, const scalar_val& z, const scalar_val& w) {
  scalar_val r{};
  if (w.rp == 0 && w.ip == 0) {
    r = {1.0, 0.0};
  } else if (z.rp == 0 && z.ip == 0) {
    if (w.rp < 0 && w.ip == 0) throw keys::SINGULARITY;
    r = {0.0, 0.0};
  } else if (w.ip == 0 && z.ip == 0 && z.rp >= 0) {
    r = {std::pow(z.rp, w.rp), 0.0};
  } else if (w.ip == 0 && std::bit_cast<uint64_t>(w.rp) == std::bit_cast<uint64_t>(1.0)) {
    r = z;
  } else if (w.ip == 0 && w.rp == 2.0) {
    r = {z.rp * z.rp - z.ip * z.ip, 2 * z.rp * z.ip};
  } else if (w.ip == 0 && is_whole(w.rp) &&
             (z.ip == 0 || z.rp == 0 || std::fabs(w.rp) < LARGEST_SQUARING_EXPONENT)) {
    // Whole real exponents: exact forms, and no final overflow test.
    if (z.ip == 0) {
      out = {std::pow(z.rp, w.rp), 0.0};
    } else if (z.rp == 0) {
      // i^k cycles with period 4.
      const double p = std::pow(z.ip, w.rp);
      switch (static_cast<int>(std::floor(std::fmod(w.rp, 4.0) + EPSILON))) {
        case 0:
          out = {p, 0.0};
          break;
        case 1:
        case -3:
          out = {0.0, p};
          break;
        case 2:
        case -2:
          out = {-p, 0.0};
          break;
        default:  // 3, -1
          out = {0.0, -p};
          break;
      }
    } else {
      out = integer_power(z, static_cast<int64_t>(w.rp));
    }
    return;
  } else {
    r = general_power(z, w);
  }
  refuse_overflow(r);
  out = r;
}
