// Scalar kernels of the inverse circular and hyperbolic functions, the argument and the
// angle.
//
// The arcsine, the inverse hyperbolic sine and cosine work from the two distances of z to
// the branch points; on the axes they use the real functions. All work is done in extended
// precision, whose range holds the squares of any double (and of the reciprocal of any
// double), so no distance needs scaling and nothing overflows before the result. The
// reciprocal functions (asec, acsc, asech, acsch) take the distances of 1/z from those of z,
// so that near the branch points nothing is lost to the rounding of 1/z.
#include <cmath>

#include "valuehelpers/nan_operands.h"
#include "values/complex_helpers.h"
#include "values/message_keys.h"
#include "xfn/inverse_trig.h"

namespace {

using real = long double;

struct Value {
  real re, im;
};

constexpr real PI = 3.141592653589793238462643383279502884L;
constexpr real HALF_PI = PI / 2;
constexpr real TWO_PI = 2 * PI;
constexpr real LARGE = 1e153;      // beyond this a real atanh takes its limit
constexpr real ATAN_LARGE = 1e76;  // beyond this atan takes its limit

void store(scalar_val& out, const Value& v) {
  out = {static_cast<double>(v.re), static_cast<double>(v.im)};
}

// sqrt(a^2 + b^2); extended precision holds the squares.
real distance(real a, real b) { return std::sqrt(a * a + b * b); }

// ln(p / q) for p >= 0, q > 0 whose difference d = p - q is known exactly: near a ratio of
// 1 from the difference (the ratio's own logarithm would cancel), elsewhere from the ratio
// (d / q would round to -1 where p is tiny against q). ln(0 / q) raises division by zero.
real log_ratio(real p, real q, real d) {
  const real ratio = p / q;
  return ratio > 0.5L && ratio < 2 ? std::log1p(d / q) : std::log(ratio);
}

real with_sign(real magnitude, real sign_source) {
  return sign_source < 0 ? -magnitude : magnitude;
}

// Real functions of 1/a that do not round 1/a first.
// acosh(1/a) for 0 < a <= 1.
real acosh_of_reciprocal(real a) {
  const real one_minus = 1 - a;
  return std::log1p((one_minus + std::sqrt(one_minus * (1 + a))) / a);
}
// acos(1/a) for a >= 1.
real acos_of_reciprocal(real a) { return std::atan(std::sqrt((a - 1) * (a + 1))); }
// asin(1/a) for a >= 1.
real asin_of_reciprocal(real a) { return std::atan2(real{1}, std::sqrt((a - 1) * (a + 1))); }
// atanh(1/t) for |t| > 1: 1/2 ln((|t| + 1) / (|t| - 1)).
real atanh_of_reciprocal(real t) {
  return with_sign(std::log1p(2 / (std::fabs(t) - 1)) / 2, t);
}

// A point of the first quadrant with its distances to the branch points +-1.
struct Point {
  real x, y;  // >= 0
  real r;     // |z + 1|
  real s;     // |z - 1|
  real xm1;   // x - 1, with an error small against s
};

Point direct_point(real x, real y) { return {x, y, distance(x + 1, y), distance(x - 1, y), x - 1}; }

// The point conj(1/z) = (x, y) / (x^2 + y^2) of z = x + iy (x, y >= 0, not both 0): its
// distances are |z +- 1| / |z|, and x' - 1 = -(x (x - 1) + y^2) / |z|^2, whose rounding is
// small against |z| |z - 1|.
Point reciprocal_point(real x, real y) {
  const real q = x * x + y * y;
  const real m = std::sqrt(q);
  return {x / q, y / q, distance(x + 1, y) / m, distance(x - 1, y) / m, -(x * (x - 1) + y * y) / q};
}

// The arcsine and arccosine of X + iY for X, Y > 0 from the distances to the branch points,
// r = |z + 1| and s = |z - 1| (Hull, Fairgrieve and Tang): with A = (r + s) / 2, the real
// part of asin is asin(X / A), of acos acos(X / A), and the imaginary part acosh A. Where
// X / A nears 1 or A nears 1 these lose the small part to rounding, so there the same
// values are formed from differences that do not cancel.
struct FirstQuadrant {
  real asin_re;  // in [0, pi/2]
  real acos_re;  // in [0, pi/2]
  real im;       // >= 0
};

FirstQuadrant first_quadrant(const Point& p) {
  constexpr real A_CROSSOVER = 1.5L;
  constexpr real B_CROSSOVER = 0.6417L;
  const real x = p.x, y = p.y, r = p.r, s = p.s;
  const bool inside = p.xm1 <= 0;  // x <= 1
  // s + |x - 1| and r + x + 1, sums of positive terms.
  const real s_plus = inside ? s - p.xm1 : s + p.xm1;
  const real r_plus = r + x + 1;
  const real a = (r + s) / 2;
  const real b = x / a;
  FirstQuadrant q{};
  if (b <= B_CROSSOVER) {
    q.asin_re = std::asin(b);
    q.acos_re = std::acos(b);
  } else {
    // sqrt(A^2 - X^2) / X with A - X formed without cancelling.
    const real apx = a + x;
    const real ratio = inside ? std::sqrt(apx / 2 * (y * y / r_plus + s_plus)) / x
                              : y * std::sqrt((apx / r_plus + apx / s_plus) / 2) / x;
    q.asin_re = std::atan(1 / ratio);
    q.acos_re = std::atan(ratio);
  }
  if (a <= A_CROSSOVER) {
    const real am1 = inside ? (y * y / r_plus + y * y / s_plus) / 2 : (y * y / r_plus + s_plus) / 2;
    q.im = std::log1p(am1 + std::sqrt(am1 * (a + 1)));
  } else {
    q.im = std::acosh(a);
  }
  return q;
}

FirstQuadrant of_z(double x, double y) {
  return first_quadrant(direct_point(std::fabs(x), std::fabs(y)));
}
// Of conj(1/z) folded into the first quadrant: 1/z has the sign of x and the opposite sign
// of y.
FirstQuadrant of_reciprocal(double x, double y) {
  return first_quadrant(reciprocal_point(std::fabs(x), std::fabs(y)));
}

// acos's real part from the folded one, by the sign of the real part of the argument.
real acos_real_part(const FirstQuadrant& q, real sign_source) {
  return sign_source > 0 ? q.acos_re : PI - q.acos_re;
}

Value asin_of(double x, double y) {
  if (x == 0 && y == 0) return {0, 0};
  if (y == 0) {
    if (std::fabs(x) <= 1) return {std::asin(real{x}), 0};
    if (x > 1) return {HALF_PI, -std::acosh(real{x})};
    return {-HALF_PI, std::acosh(-real{x})};
  }
  if (x == 0) return {0, std::asinh(real{y})};
  const FirstQuadrant q = of_z(x, y);
  return {with_sign(q.asin_re, x), with_sign(q.im, y)};
}

Value acos_of(double x, double y) {
  if (y == 0 && std::fabs(x) <= 1) return {std::acos(real{x}), 0};
  if (y == 0 || x == 0) {
    const Value a = asin_of(x, y);
    return {HALF_PI - a.re, 0 - a.im};
  }
  const FirstQuadrant q = of_z(x, y);
  return {acos_real_part(q, x), with_sign(q.im, -y)};
}

Value acosh_of(double x, double y) {
  if (y == 0) {
    if (x < -1) return {std::acosh(-real{x}), PI};
    if (x < 1) return {0, std::acos(real{x})};
    return {std::acosh(real{x}), 0};
  }
  if (x == 0) return {std::asinh(std::fabs(real{y})), y > 0 ? HALF_PI : -HALF_PI};
  const FirstQuadrant q = of_z(x, y);
  return {q.im, with_sign(acos_real_part(q, x), y)};
}

// From the distances to +-i: the arcsine's computation with the parts' roles exchanged.
Value asinh_of(double x, double y) {
  if (x == 0 && y == 0) return {0, 0};
  if (y == 0) return {std::asinh(real{x}), 0};
  if (x == 0) {
    if (y < -1) return {-std::acosh(-real{y}), -HALF_PI};
    if (y <= 1) return {0, std::asin(real{y})};
    return {std::acosh(real{y}), HALF_PI};
  }
  const FirstQuadrant q = of_z(y, x);
  return {with_sign(q.im, x), with_sign(q.asin_re, y)};
}

// asin(1/z), z != 0.
Value acsc_of(double x, double y) {
  if (y == 0) {
    const real a = std::fabs(real{x});
    if (a >= 1) return {with_sign(asin_of_reciprocal(a), x), 0};
    // 1/x beyond +-1.
    return x > 0 ? Value{HALF_PI, -acosh_of_reciprocal(a)} : Value{-HALF_PI, acosh_of_reciprocal(a)};
  }
  if (x == 0) return {0, -std::asinh(1 / real{y})};
  const FirstQuadrant q = of_reciprocal(x, y);
  return {with_sign(q.asin_re, x), with_sign(q.im, -y)};
}

// acos(1/z), z != 0.
Value asec_of(double x, double y) {
  if (y == 0) {
    const real a = std::fabs(real{x});
    if (a >= 1) return {x > 0 ? acos_of_reciprocal(a) : PI - acos_of_reciprocal(a), 0};
    return x > 0 ? Value{0, acosh_of_reciprocal(a)} : Value{PI, -acosh_of_reciprocal(a)};
  }
  if (x == 0) return {HALF_PI, std::asinh(1 / real{y})};
  const FirstQuadrant q = of_reciprocal(x, y);
  return {acos_real_part(q, x), with_sign(q.im, y)};
}

// acosh(1/z), z != 0.
Value asech_of(double x, double y) {
  if (y == 0) {
    const real a = std::fabs(real{x});
    if (x > 0) return a <= 1 ? Value{acosh_of_reciprocal(a), 0} : Value{0, acos_of_reciprocal(a)};
    return a < 1 ? Value{acosh_of_reciprocal(a), PI} : Value{0, PI - acos_of_reciprocal(a)};
  }
  if (x == 0) return {std::asinh(1 / std::fabs(real{y})), y > 0 ? -HALF_PI : HALF_PI};
  const FirstQuadrant q = of_reciprocal(x, y);
  return {q.im, with_sign(acos_real_part(q, x), -y)};
}

// asinh(1/z), z != 0.
Value acsch_of(double x, double y) {
  if (y == 0) return {std::asinh(1 / real{x}), 0};
  if (x == 0) {
    // 1/z = -i / y.
    const real a = std::fabs(real{y});
    if (a >= 1) return {0, with_sign(asin_of_reciprocal(a), -y)};
    return y > 0 ? Value{-acosh_of_reciprocal(a), -HALF_PI} : Value{acosh_of_reciprocal(a), HALF_PI};
  }
  const FirstQuadrant q = of_reciprocal(y, x);
  return {with_sign(q.im, x), with_sign(q.asin_re, -y)};
}

Value atan_of(double x, double y) {
  if (y == 0) return {std::atan(real{x}), 0};
  if (x == 0) {
    if (y == 1 || y == -1) throw keys::DOMAIN_ERROR;
    // 1/2 ln |(y + 1) / (1 - y)|: atanh y inside the unit interval, atanh 1/y outside.
    if (std::fabs(y) < 1) return {0, std::atanh(real{y})};
    return {y > 0 ? HALF_PI : -HALF_PI, atanh_of_reciprocal(y)};
  }
  if (std::fabs(x) > ATAN_LARGE || std::fabs(y) > ATAN_LARGE)
    return {x > 0 ? HALF_PI : -HALF_PI, 0};
  const real lx = x;
  const real ly = y;
  // -1/2 ln(sqrt(d^2 + 4x^2) / (x^2 + (y + 1)^2)) is 1/4 ln of the ratio of the squared
  // distances to -i and i.
  const real to_minus_i = lx * lx + (ly + 1) * (ly + 1);
  const real to_i = lx * lx + (ly - 1) * (ly - 1);
  return {std::atan2(2 * lx, -x2y2m1(x, y)) / 2, log_ratio(to_minus_i, to_i, 4 * ly) / 4};
}

// pi/2 - atan z. Off the imaginary axis the same value is atan(1/z), plus pi on the left,
// formed here from z itself: 1/2 angle of (|z|^2 - 1, 2x), and 1/4 ln of the ratio of the
// squared distances to i and -i. Neither cancels where atan z nears pi/2.
Value acot_of(double x, double y) {
  if (x == 0) {
    const Value a = atan_of(x, y);
    return {HALF_PI - a.re, 0 - a.im};
  }
  const real lx = x;
  const real ly = y;
  const real to_minus_i = lx * lx + (ly + 1) * (ly + 1);
  const real to_i = lx * lx + (ly - 1) * (ly - 1);
  const real re = std::atan2(2 * lx, x2y2m1(x, y)) / 2;
  return {x < 0 ? re + PI : re, log_ratio(to_i, to_minus_i, -4 * ly) / 4};
}

Value atanh_of(double x, double y) {
  const real lx = x;
  const real ly = y;
  if (y != 0) {
    if (x == 0) return {0, std::atan(ly)};
    // 1/4 (ln |z + 1|^2 - ln |z - 1|^2).
    const real to_minus_one = ly * ly + (lx + 1) * (lx + 1);
    const real to_one = ly * ly + (lx - 1) * (lx - 1);
    return {log_ratio(to_minus_one, to_one, 4 * lx) / 4,
            (std::atan2(ly, 1 - lx) + std::atan2(ly, 1 + lx)) / 2};
  }
  if (std::fabs(lx) >= LARGE) return {0, x > 0 ? -HALF_PI : HALF_PI};
  if (x == 1 || x == -1) throw keys::SINGULARITY;
  if (std::fabs(x) < 1) return {std::atanh(lx), 0};
  // 1/2 (ln |x + 1| - ln |x - 1|) = atanh 1/x.
  return {atanh_of_reciprocal(lx), x > 1 ? -HALF_PI : HALF_PI};
}

// 1/2 ln w with w = (z + 1) / (z - 1) = ((|z|^2 - 1) - 2iy) / |z - 1|^2.
Value acoth_of(double x, double y) {
  if (y == 0 && std::fabs(x) > 1) return {atanh_of_reciprocal(x), 0};
  const real lx = x;
  const real ly = y;
  const real m = ly * ly + (lx - 1) * (lx - 1);
  if (m == 0) throw keys::SINGULARITY;
  const real w_re = x2y2m1(x, y);
  const real w_im = -2 * ly;
  real arg = 0;
  if (w_re != 0 && w_im != 0) {
    arg = std::atan2(w_im, w_re);
  } else if (w_im == 0 && w_re != 0) {
    arg = w_re > 0 ? 0 : PI;
  } else {
    arg = w_im > 0 ? HALF_PI : -HALF_PI;
  }
  // ln |w| = 1/2 ln(|z + 1|^2 / |z - 1|^2); at z = -1 the logarithm of 0, which raises the
  // division-by-zero flag.
  const real to_minus_one = ly * ly + (lx + 1) * (lx + 1);
  return {log_ratio(to_minus_one, m, 4 * lx) / 4, arg / 2};
}

// The reciprocal functions: "singularity" at 0.
template <Value (*F)(double, double)>
Value of_nonzero(double x, double y) {
  if (x == 0 && y == 0) throw keys::SINGULARITY;
  return F(x, y);
}

// The shared test of atan2 and angle; the angle of (a, b) in (-pi, pi].
real point_angle(const scalar_val& a, const scalar_val& b) {
  refuse_nan(a);
  refuse_nan(b);
  if (a.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (b.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (a.rp == 0 && b.rp == 0) throw keys::DOMAIN_ERROR;
  const real vertical = b.rp == 0 ? 0.0L : real{b.rp};  // -0 counts as +0
  return std::atan2(vertical, real{a.rp});
}

}  // namespace

#define XFN_KERNEL(name, function)                           \
  void name##_kernel(scalar_val& out, const scalar_val& z) { \
    refuse_nan(z);                                           \
    store(out, function(z.rp, z.ip));                        \
  }
XFN_KERNEL(asin, asin_of)
XFN_KERNEL(acos, acos_of)
XFN_KERNEL(atan, atan_of)
XFN_KERNEL(acot, acot_of)
XFN_KERNEL(asec, of_nonzero<asec_of>)
XFN_KERNEL(acsc, of_nonzero<acsc_of>)
XFN_KERNEL(asinh, asinh_of)
XFN_KERNEL(acosh, acosh_of)
XFN_KERNEL(atanh, atanh_of)
XFN_KERNEL(acoth, acoth_of)
XFN_KERNEL(asech, of_nonzero<asech_of>)
XFN_KERNEL(acsch, of_nonzero<acsch_of>)
#undef XFN_KERNEL

void arg_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x == 0 && y == 0) throw keys::MUST_BE_NONZERO_ARG[1];
  double angle = 0;
  if (x != 0 && y != 0) {
    angle = std::atan2(y, x);
  } else if (y == 0) {
    angle = x > 0 ? 0 : static_cast<double>(PI);
  } else {
    angle = static_cast<double>(y > 0 ? HALF_PI : -HALF_PI);
  }
  out = {angle, 0};
}

void atan2_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {static_cast<double>(point_angle(a, b)), 0};
}

void angle_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  real angle = point_angle(a, b);
  if (angle < 0) angle += TWO_PI;
  out = {static_cast<double>(angle), 0};
}
