// Scalar kernels of the inverse circular and hyperbolic functions, the argument and the
// angle.
//
// The arcsine, the inverse hyperbolic sine and cosine work from the two distances of z to
// the branch points; on the axes they use the real functions. All work is done in extended
// precision, whose range holds the squares of any double (and of the reciprocal of any
// double), so no distance needs scaling and nothing overflows before the result.
#include <cmath>

#include "xfn/inverse_trig.h"

namespace {

using real = long double;

struct Value {
  real re, im;
};

constexpr real PI = 3.141592653589793238462643383279502884L;
constexpr real HALF_PI = PI / 2;
constexpr real TWO_PI = 2 * PI;
constexpr real LARGE = 1e153;      // beyond this atanh and acoth take their limits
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

// 1 / z for z != 0.
Value reciprocal(real x, real y) {
  if (y == 0) return {1 / x, 0};
  if (x == 0) return {0, -1 / y};
  if (std::fabs(y) > std::fabs(x)) {
    const real q = y / x;
    const real d = x + y * q;
    return {1 / d, -q / d};
  }
  const real q = x / y;
  const real d = y + x * q;
  return {q / d, -1 / d};
}

// The arcsine and arccosine of X + iY for X, Y > 0 from the distances to the branch points,
// r1 = |z + 1| and r2 = |z - 1| (Hull, Fairgrieve and Tang): with A = (r1 + r2) / 2, the
// real part of asin is asin(X / A), of acos acos(X / A), and the imaginary part acosh A.
// Where X / A nears 1 or A nears 1 these lose the small part to rounding, so there the
// same values are formed from differences that do not cancel.
struct FirstQuadrant {
  real asin_re;  // in [0, pi/2]
  real acos_re;  // in [0, pi/2]
  real im;       // >= 0
};

FirstQuadrant first_quadrant(real x, real y) {
  constexpr real A_CROSSOVER = 1.5L;
  constexpr real B_CROSSOVER = 0.6417L;
  const real r = distance(x + 1, y);
  const real s = distance(x - 1, y);
  const real a = (r + s) / 2;
  const real b = x / a;
  FirstQuadrant q{};
  if (b <= B_CROSSOVER) {
    q.asin_re = std::asin(b);
    q.acos_re = std::acos(b);
  } else {
    // sqrt(A^2 - X^2) / X with A - X formed without cancelling.
    const real apx = a + x;
    const real ratio =
        x <= 1 ? std::sqrt(apx / 2 * (y * y / (r + x + 1) + (s + (1 - x)))) / x
               : y * std::sqrt((apx / (r + x + 1) + apx / (s + (x - 1))) / 2) / x;
    q.asin_re = std::atan(1 / ratio);
    q.acos_re = std::atan(ratio);
  }
  if (a <= A_CROSSOVER) {
    const real am1 = x < 1 ? (y * y / (r + x + 1) + y * y / (s + (1 - x))) / 2
                           : (y * y / (r + x + 1) + (s + (x - 1))) / 2;
    q.im = std::log1p(am1 + std::sqrt(am1 * (a + 1)));
  } else {
    q.im = std::acosh(a);
  }
  return q;
}

real with_sign(real magnitude, real sign_source) {
  return sign_source < 0 ? -magnitude : magnitude;
}

Value asin_of(real x, real y) {
  if (x == 0 && y == 0) return {0, 0};
  if (y == 0) {
    if (std::fabs(x) <= 1) return {std::asin(x), 0};
    if (x > 1) return {HALF_PI, -std::acosh(x)};
    return {-HALF_PI, std::acosh(-x)};
  }
  if (x == 0) return {0, std::asinh(y)};
  const FirstQuadrant q = first_quadrant(std::fabs(x), std::fabs(y));
  return {with_sign(q.asin_re, x), with_sign(q.im, y)};
}

Value acos_of(real x, real y) {
  if (y == 0 && std::fabs(x) <= 1) return {std::acos(x), 0};
  if (y == 0 || x == 0) {
    const Value a = asin_of(x, y);
    return {HALF_PI - a.re, 0 - a.im};
  }
  const FirstQuadrant q = first_quadrant(std::fabs(x), std::fabs(y));
  return {x > 0 ? q.acos_re : PI - q.acos_re, with_sign(q.im, -y)};
}

Value acosh_of(real x, real y) {
  if (y == 0) {
    if (x < -1) return {std::acosh(-x), PI};
    if (x < 1) return {0, std::acos(x)};
    return {std::acosh(x), 0};
  }
  if (x == 0) return {std::asinh(std::fabs(y)), y > 0 ? HALF_PI : -HALF_PI};
  const FirstQuadrant q = first_quadrant(std::fabs(x), std::fabs(y));
  return {q.im, with_sign(x > 0 ? q.acos_re : PI - q.acos_re, y)};
}

// From the distances to +-i: the arcsine's computation with the parts' roles exchanged.
Value asinh_of(real x, real y) {
  if (x == 0 && y == 0) return {0, 0};
  if (y == 0) return {std::asinh(x), 0};
  if (x == 0) {
    if (y < -1) return {-std::acosh(-y), -HALF_PI};
    if (y <= 1) return {0, std::asin(y)};
    return {std::acosh(y), HALF_PI};
  }
  const FirstQuadrant q = first_quadrant(std::fabs(y), std::fabs(x));
  return {with_sign(q.im, x), with_sign(q.asin_re, y)};
}

Value atan_of(real x, real y) {
  if (y == 0) return {std::atan(x), 0};
  if (x == 0) {
    if (y == 1 || y == -1) throw "domain error";
    // 1/2 ln |(y + 1) / (1 - y)|: atanh y inside the unit interval, atanh 1/y outside.
    if (std::fabs(y) < 1) return {0, std::atanh(y)};
    return {y > 0 ? HALF_PI : -HALF_PI, std::atanh(1 / y)};
  }
  if (std::fabs(x) > ATAN_LARGE || std::fabs(y) > ATAN_LARGE)
    return {x > 0 ? HALF_PI : -HALF_PI, 0};
  const real d = (1 - y) * (1 + y) - x * x;
  // -1/2 ln(sqrt(d^2 + 4x^2) / (x^2 + (y + 1)^2)) is 1/4 ln of the ratio of the squared
  // distances to -i and i.
  const real to_minus_i = x * x + (y + 1) * (y + 1);
  const real to_i = x * x + (y - 1) * (y - 1);
  return {std::atan2(2 * x, d) / 2, log_ratio(to_minus_i, to_i, 4 * y) / 4};
}

// pi/2 - atan z. Off the imaginary axis the same value is atan(1/z), plus pi on the left:
// that form does not cancel where atan z nears pi/2 (large z, or close to the cut).
Value acot_of(real x, real y) {
  if (x == 0) {
    const Value a = atan_of(x, y);
    return {HALF_PI - a.re, 0 - a.im};
  }
  const Value w = reciprocal(x, y);
  const Value a = atan_of(w.re, w.im);
  return {x < 0 ? a.re + PI : a.re, a.im};
}

Value atanh_of(real x, real y) {
  if (y != 0) {
    if (x == 0) return {0, std::atan(y)};
    // 1/4 (ln |z + 1|^2 - ln |z - 1|^2).
    const real to_minus_one = y * y + (x + 1) * (x + 1);
    const real to_one = y * y + (x - 1) * (x - 1);
    return {log_ratio(to_minus_one, to_one, 4 * x) / 4,
            (std::atan2(y, 1 - x) + std::atan2(y, 1 + x)) / 2};
  }
  if (std::fabs(x) >= LARGE) return {0, x > 0 ? -HALF_PI : HALF_PI};
  if (x == 1 || x == -1) throw "singularity";
  if (std::fabs(x) < 1) return {std::atanh(x), 0};
  // 1/2 (ln |x + 1| - ln |x - 1|) = atanh 1/x.
  return {std::atanh(1 / x), x > 1 ? -HALF_PI : HALF_PI};
}

// 1/2 ln w with w = (z + 1) / (z - 1).
Value acoth_of(real x, real y) {
  if (y == 0 && std::fabs(x) > 1) return atanh_of(1 / x, 0);
  if (std::fabs(x) > LARGE || std::fabs(y) > LARGE) return {0, 0};
  const real m = y * y + (x - 1) * (x - 1);
  if (m == 0) throw "singularity";
  const real w_re = (y * y + (x + 1) * (x - 1)) / m;
  const real w_im = -2 * y / m;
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
  const real to_minus_one = y * y + (x + 1) * (x + 1);
  return {log_ratio(to_minus_one, m, 4 * x) / 4, arg / 2};
}

// The reciprocal functions: f(1/z), "singularity" at 0.
template <Value (*F)(real, real)>
Value of_reciprocal(real x, real y) {
  if (x == 0 && y == 0) throw "singularity";
  const Value w = reciprocal(x, y);
  return F(w.re, w.im);
}

// The shared test of atan2 and angle; the angle of (a, b) in (-pi, pi].
real point_angle(const scalar_val& a, const scalar_val& b) {
  if (a.ip != 0) throw "1.must be real";
  if (b.ip != 0) throw "2.must be real";
  if (a.rp == 0 && b.rp == 0) throw "domain error";
  const real vertical = b.rp == 0 ? 0.0L : real{b.rp};  // -0 counts as +0
  return std::atan2(vertical, real{a.rp});
}

}  // namespace

#define XFN_KERNEL(name, function)                       \
  void name##_kernel(scalar_val& out, const scalar_val& z) { \
    store(out, function(z.rp, z.ip));                    \
  }
XFN_KERNEL(asin, asin_of)
XFN_KERNEL(acos, acos_of)
XFN_KERNEL(atan, atan_of)
XFN_KERNEL(acot, acot_of)
XFN_KERNEL(asec, of_reciprocal<acos_of>)
XFN_KERNEL(acsc, of_reciprocal<asin_of>)
XFN_KERNEL(asinh, asinh_of)
XFN_KERNEL(acosh, acosh_of)
XFN_KERNEL(atanh, atanh_of)
XFN_KERNEL(acoth, acoth_of)
XFN_KERNEL(asech, of_reciprocal<acosh_of>)
XFN_KERNEL(acsch, of_reciprocal<asinh_of>)
#undef XFN_KERNEL

void arg_kernel(scalar_val& out, const scalar_val& z) {
  const double x = z.rp, y = z.ip;
  if (x == 0 && y == 0) throw "1.must be nonzero";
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
