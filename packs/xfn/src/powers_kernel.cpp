// The power kernel.
#include <bit>
#include <cmath>
#include <cstdint>

#include "xfn/arithmetic.h"
#include "valuehelpers/complex_magnitude.h"
#include "xfn/powers.h"

namespace {

constexpr double EPSILON = 2.220446049250313e-16;  // 2^-52
constexpr double LARGEST_RESULT = 1e307;
constexpr long double PI = 3.141592653589793238462643383279502884L;
// Whole exponents up to this size go through repeated squaring.
constexpr double LARGEST_SQUARING_EXPONENT = 2147483647.0;

void refuse_overflow(const scalar_val& r) {
  if (r.rp > LARGEST_RESULT || r.ip > LARGEST_RESULT) throw "overflow";
}

bool is_whole(double x) { return std::floor(x + EPSILON) == x; }

// z^n by squaring from the lowest bit of n. The running square keeps its real part in
// extended precision; the result is rounded to double after each multiplication. No square
// is formed beyond the last bit, so it cannot overflow needlessly.
scalar_val integer_power(scalar_val z, int64_t n) {
  if (n < 0) {
    tsdiv(z, scalar_val{1.0, 0.0}, z);
    n = -n;
  }
  double res_r = 1.0;
  double res_i = 0.0;
  long double sq_r = z.rp;
  double sq_i = z.ip;
  for (;;) {
    if (n & 1) {
      const long double r = res_r * sq_r - static_cast<long double>(res_i) * sq_i;
      const long double i = static_cast<long double>(res_r) * sq_i + res_i * sq_r;
      res_r = static_cast<double>(r);
      res_i = static_cast<double>(i);
    }
    n >>= 1;
    if (n == 0) break;
    const long double r = sq_r * sq_r - static_cast<long double>(sq_i) * sq_i;
    sq_i = static_cast<double>(2 * sq_r * sq_i);
    sq_r = r;
  }
  return {res_r, res_i};
}

// The principal value exp(w log z), in extended precision; z is not 0.
scalar_val general_power(const scalar_val& z, const scalar_val& w) {
  const long double log_r = std::log(static_cast<long double>(complex_magnitude(z)));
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
    if (w.rp < 0 && w.ip == 0) throw "singularity";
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
