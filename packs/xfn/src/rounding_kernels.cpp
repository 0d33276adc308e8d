// Scalar kernels of rounding, truncation, modulus and the signs.
//
// The arithmetic runs in extended precision: a nudge by one relative unit (x (1 + eps))
// and a half added before the floor are then exact, so a value just below a half does not
// round up by the rounding of the sum.
#include <cmath>

#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "xfn/rounding.h"

namespace {

using real = long double;

constexpr real EPS = 0x1p-52L;
constexpr real UP = 1 + EPS;
constexpr real DOWN = 1 - EPS;
constexpr real LARGE = 4503599627370495.0L;  // 2^52 - 1
// From 2^52 on every double is whole, and one unit in the last place is a whole unit or
// more: a snap to a neighbouring whole number would move off the value itself.
constexpr double ALL_WHOLE = 4503599627370496.0;  // 2^52
constexpr double TINY = 1e-307;

void store(scalar_val& out, real re, real im) {
  out = {static_cast<double>(re), static_cast<double>(im)};
}

// a, or the whole number next to it when x lies within |x| eps of that number.
real snap_whole(real a, double x) {
  if (std::fabs(x) >= ALL_WHOLE) return a;
  const real tolerance = std::fabs(real{x}) * EPS;
  if (std::fabs(a + 1 - x) < tolerance) return a + 1;
  if (std::fabs(a - 1 - x) < tolerance) return a - 1;
  return a;
}

double tolerant_ceil(double x) {
  const real r = snap_whole(std::ceil(x), x);
  return r == 0 ? 0.0 : static_cast<double>(r);
}

double tolerant_floor(double x) { return static_cast<double>(snap_whole(std::floor(x), x)); }

// Towards 0, tolerant as the floor.
double trunc_snapped(double x) {
  return static_cast<double>(snap_whole(x >= 0 ? std::floor(x) : std::ceil(x), x));
}

// The multiple of |s| at or below x, x first nudged one unit towards +infinity, so that a
// value within that unit below a multiple gives the multiple. A step smaller than the nudge
// has several multiples above x within it: none of them is a snap, and the floor of x itself
// is taken, never a value above x.
real floor_to_step(real x, real s) {
  const real step = std::fabs(s);
  const auto floor_of = [step](real v) {
    const real r = std::fmod(v, step);
    return r >= 0 ? v - r : v - (step + r);
  };
  const real nudged = floor_of(x * (x >= 0 ? UP : DOWN));
  return nudged > x && nudged - x >= step ? floor_of(x) : nudged;
}

// Towards 0 to a multiple of s > 0; a remainder within s eps of s counts as a whole step.
real truncate_to_step(real x, real s) {
  const real a = std::fabs(x);
  const real r = std::fmod(a, s);
  const real g = x >= 0 ? 1 : -1;
  return s * EPS > s - r ? (s + a - r) * g : (a - r) * g;
}

real sign_of(real x) { return x < 0 ? -1 : 1; }

real round_half_away(real x) {
  const real s = sign_of(x);
  const real a = std::fabs(x);
  const real d = a + 0.5L;
  if (d < 1) return s * 0;
  if (d > LARGE) return s * a;
  return s * std::floor(d);
}

real round_to_multiple(real a, real b) {
  const real d = std::fabs(a) * UP;
  const real e = std::fabs(b);
  const real f = std::fmod(d, e);
  const real s = sign_of(a);
  return f >= e / 2 ? s * (e + (d - f)) : s * (d - f);
}

real round_to_places(real x, int places) {
  const real s = sign_of(x);
  x = std::fabs(x);
  if (places == 0) return s * round_half_away(x);
  if (places < 0) return s * round_to_multiple(x, std::pow(10.0L, -places));
  if (x > LARGE) return s * x;
  const real scale = std::pow(10.0L, places);
  return s * round_half_away(x * scale) / scale;
}

void require_real_second(const scalar_val& b) {
  if (b.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
}

}  // namespace

void ceil_kernel(scalar_val& out, const scalar_val& z) {
  out = {tolerant_ceil(z.rp), tolerant_ceil(z.ip)};
}

void floor_kernel(scalar_val& out, const scalar_val& z) {
  out = {tolerant_floor(z.rp), tolerant_floor(z.ip)};
}

void Floor_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step) {
  require_real_second(step);
  // fmod by 0 has no value; a zero step is refused as floor2 refuses it.
  if (step.rp == 0) throw keys::MUST_BE_NONZERO_ARG[2];
  store(out, floor_to_step(z.rp, step.rp), floor_to_step(z.ip, step.rp));
}

void Ceil_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step) {
  require_real_second(step);
  if (step.rp == 0) throw keys::MUST_BE_NONZERO_ARG[2];
  store(out, -floor_to_step(-real{z.rp}, step.rp), -floor_to_step(-real{z.ip}, step.rp));
}

void floor2_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step) {
  require_real_second(step);
  const double s = step.rp;
  if (s < 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (s < TINY) throw keys::MUST_BE_NONZERO_ARG[2];
  store(out, truncate_to_step(z.rp, s), z.ip != 0 ? truncate_to_step(z.ip, s) : 0);
}

void csign_kernel(scalar_val& out, const scalar_val& z) {
  double s = -1;
  if (z.rp == 0 && z.ip == 0) {
    s = 0;
  } else if (z.rp > 0 || (z.rp == 0 && z.ip > 0)) {
    s = 1;
  }
  out = {s, 0};
}

void round_kernel(scalar_val& out, const scalar_val& z) {
  store(out, round_half_away(z.rp), round_half_away(z.ip));
}

void round_multiple_kernel(scalar_val& out, const scalar_val& z, const scalar_val& m) {
  require_real_second(m);
  store(out, round_to_multiple(z.rp, m.rp), round_to_multiple(z.ip, m.rp));
}

void Round_kernel(scalar_val& out, const scalar_val& z, const scalar_val& n) {
  require_real_second(n);
  if (!isBigInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp < -307) {
    out = {0, 0};
  } else if (n.rp > 307) {
    out = z;
  } else {
    const int places = static_cast<int>(round_half_away(n.rp));
    store(out, round_to_places(z.rp, places), round_to_places(z.ip, places));
  }
}

void trunc_kernel(scalar_val& out, const scalar_val& z) {
  out = {trunc_snapped(z.rp), trunc_snapped(z.ip)};
}

void Trunc_kernel(scalar_val& out, const scalar_val& z, const scalar_val& m) {
  require_real_second(m);
  const auto part = [&](real v) {
    return v >= 0 ? floor_to_step(v, m.rp) : -floor_to_step(-v, m.rp);
  };
  store(out, part(z.rp), part(z.ip));
}

void Mod_kernel(scalar_val& out, const scalar_val& x, const scalar_val& y) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  require_real_second(y);
  const real a = x.rp;
  const real b = std::fabs(real{y.rp});
  if (b < TINY) throw keys::MUST_BE_NONZERO_ARG[2];
  if (std::fabs(a) < TINY) {
    out = {0, 0};
    return;
  }
  if (std::fabs(std::log10(std::fabs(a / b))) > 32) throw keys::SIGNIFICANCE_LOST;
  const real c = a / b;
  real d = std::floor(c);
  const real tolerance = std::fabs(c) * EPS;
  if (std::fabs(d + 1 - c) < tolerance) {
    d += 1;
  } else if (std::fabs(d - 1 - c) < tolerance) {
    d -= 1;
  }
  real g = a - d * b;
  if (std::fabs(g) < std::fabs(a) * EPS) g = 0;
  if (a < 0 && g > 0) g -= b;
  store(out, g, 0);
}

void sign_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  out = {x.rp > 0 ? 1.0 : x.rp < 0 ? -1.0 : 0.0, 0};
}

void signum_kernel(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0) {
    out = {z.rp >= 0 ? 1.0 : -1.0, 0};
    return;
  }
  // The magnitude in extended precision: it may exceed the double range while z / |z|
  // cannot.
  const real re = z.rp, im = z.ip;
  const real magnitude = std::sqrt(re * re + im * im);
  store(out, re / magnitude, im / magnitude);
}
