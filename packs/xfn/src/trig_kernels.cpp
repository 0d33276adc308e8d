// Scalar kernels of the circular and hyperbolic functions.
//
// Real arguments take the library's double functions (the hyperbolic ones in extended
// precision: the double forms are up to 2 units off). Complex arguments are combined in
// extended precision: its range holds the squares of cosh up to the 746 guard and of the
// parts of any double, so only a result beyond the double range overflows (when it is
// narrowed), and its precision keeps the few roundings of each formula below one unit.
#include <cmath>

#include "valuehelpers/nan_operands.h"
#include "values/message_keys.h"
#include "xfn/trig.h"

namespace {

using real = long double;

constexpr double SIGNIFICANCE_LIMIT = 1e12;     // circular functions: real part
constexpr double HYPERBOLIC_LIMIT = 1e12;       // sinh, cosh: real part
constexpr double SATURATION = 25.0;             // tan (imaginary part), tanh (real part)
// sec, csc (imaginary part), sech, csch (real part): beyond this even the smallest
// subnormal exceeds 2 e^-|part|, and the result is 0.
constexpr double RECIPROCAL_UNDERFLOW = 746.0;
// cot (imaginary part), coth (real part): beyond this cosh 2y leaves the extended range,
// while the result is +-1 to far more than double precision.
constexpr double COT_SATURATION = 5000.0;
constexpr double COT_REDUCTION_LIMIT = 1073741824.0;  // 2^30

double sign_of(double v) { return v > 0 ? 1.0 : -1.0; }

void store(scalar_val& out, real re, real im) {
  out = {static_cast<double>(re), static_cast<double>(im)};
}

// The circular functions of one part and the hyperbolic functions of the other, in
// extended precision: (x, y) for the circular kernels, (y, x) for the hyperbolic ones.
struct Parts {
  real s, c, sh, ch;  // sin, cos of the first; sinh, cosh of the second
  Parts(double circular, double hyperbolic)
      : s(std::sin(real{circular})),
        c(std::cos(real{circular})),
        sh(std::sinh(real{hyperbolic})),
        ch(std::cosh(real{hyperbolic})) {}
};

// The Cephes rational approximation of tan r for |r| <= pi/4.
real cephes_tan(real r) {
  constexpr double P0 = -13093.693918138379, P1 = 1153516.6483858742,
                   P2 = -17956525.197648488;
  constexpr double Q0 = 13681.296347069296, Q1 = -1320892.3444021097, Q2 = 25008380.18233579,
                   Q3 = -53869575.592945464;
  const real s = r * r;
  const real p = (P0 * s + P1) * s + P2;
  const real q = (((s + Q0) * s + Q1) * s + Q2) * s + Q3;
  return r + r * s * p / q;
}

}  // namespace

double cot_real(double x) {
  constexpr double QUARTER_PI = 0.7853981633974483;
  // pi/4 in pieces of 32 bits: each product with an octant below 2^31 is exact in extended
  // precision, and the five reach 2^-176, past the nearest approach of a double to a multiple
  // of pi/2 below the reduction limit.
  constexpr real PIECES[] = {0x1.921fb544p-1L, 0x1.0b4611a6p-35L, 0x1.3198a2ep-70L,
                             0x1.b839a252p-105L, 0x1.27044534p-143L};
  if (std::fabs(x) > COT_REDUCTION_LIMIT) return static_cast<double>(1.0L / std::tan(x));
  const real a = std::fabs(real{x});
  real octant = std::floor(a / QUARTER_PI);
  int j = static_cast<int>(octant - 8 * std::floor(octant / 8));
  if (j & 1) {
    ++j;
    octant += 1;
  }
  real r = a;
  for (real piece : PIECES) r -= octant * piece;
  // The approximation is used down to r = 0: dropping its cubic term below r^2 = 1e-14, as
  // a double evaluation may, costs up to fifteen units in the last place of 1 / r.
  const real t = cephes_tan(r);
  real result = (j & 2) ? -t : 1 / t;
  if (x < 0) result = -result;
  return static_cast<double>(result);
}

// (sin 2x - i sinh 2y) / (cosh 2y - cos 2x), with the denominator as 2 (sinh^2 y + sin^2 x),
// which does not cancel near the zeros of sin z, and x reduced by the library's sine and
// cosine, which stay accurate up to the 1e12 guard.
void cot_complex(scalar_val& out, const scalar_val& z) {
  const Parts p(z.rp, z.ip);
  const real d = p.sh * p.sh + p.s * p.s;
  if (d == 0) throw keys::OVERFLOW;
  store(out, p.s * p.c / d, -p.sh * p.ch / d);
}

void sec_complex(scalar_val& out, const scalar_val& z) {
  const Parts p(z.rp, z.ip);
  const real d = p.sh * p.sh + p.c * p.c;
  if (d == 0) throw keys::OVERFLOW;
  store(out, p.c * p.ch / d, p.s * p.sh / d);
}

void sin_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x == 0) {
    out = {0, std::sinh(y)};
  } else if (std::fabs(x) > SIGNIFICANCE_LIMIT) {
    throw keys::SIGNIFICANCE_LOST;
  } else if (y == 0) {
    out = {std::sin(x), 0};
  } else {
    const Parts p(x, y);
    store(out, p.s * p.ch, p.c * p.sh);
  }
}

void cos_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (std::fabs(x) > SIGNIFICANCE_LIMIT) {
    throw keys::SIGNIFICANCE_LOST;
  } else if (y == 0) {
    out = {std::cos(x), 0};
  } else if (x == 0) {
    out = {std::cosh(y), 0};
  } else {
    const Parts p(x, y);
    store(out, p.c * p.ch, -p.s * p.sh);
  }
}

void tan_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x != 0 && std::fabs(x) > SIGNIFICANCE_LIMIT) {
    throw keys::SIGNIFICANCE_LOST;
  } else if (y == 0) {
    out = {std::tan(x), 0};
  } else if (std::fabs(y) > SATURATION) {
    out = {0, sign_of(y)};
  } else if (x == 0) {
    out = {0, std::tanh(y)};
  } else {
    // cos 2x + cosh 2y, written as 2 (cos^2 x + sinh^2 y) so that it does not cancel near
    // the poles.
    const Parts p(x, y);
    const real d = 2 * (p.c * p.c + p.sh * p.sh);
    store(out, std::sin(2 * real{x}) / d, std::sinh(2 * real{y}) / d);
  }
}

void cot_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (std::fabs(x) > SIGNIFICANCE_LIMIT) throw keys::SIGNIFICANCE_LOST;
  if (std::fabs(y) > COT_SATURATION) {
    out = {0, -sign_of(y)};
  } else if (y != 0) {
    cot_complex(out, z);
  } else if (x != 0) {
    out = {cot_real(x), 0};
  } else {
    throw keys::SINGULARITY;
  }
}

void sec_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (y != 0 && std::fabs(y) > RECIPROCAL_UNDERFLOW) {
    out = {0, 0};
  } else if (std::fabs(x) > SIGNIFICANCE_LIMIT) {
    throw keys::SIGNIFICANCE_LOST;
  } else if (y != 0) {
    sec_complex(out, z);
  } else {
    const real c = std::cos(real{x});
    if (c == 0) throw keys::SINGULARITY;
    store(out, 1 / c, 0);
  }
}

void csc_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (y != 0 && std::fabs(y) > RECIPROCAL_UNDERFLOW) {
    out = {0, 0};
  } else if (x != 0 && std::fabs(x) > SIGNIFICANCE_LIMIT) {
    throw keys::SIGNIFICANCE_LOST;
  } else if (x == 0 && y == 0) {
    throw keys::SINGULARITY;
  } else if (y != 0) {
    const Parts p(x, y);
    const real d = p.sh * p.sh * p.c * p.c + p.ch * p.ch * p.s * p.s;
    store(out, p.s * p.ch / d, -p.c * p.sh / d);
  } else {
    store(out, 1 / std::sin(real{x}), 0);
  }
}

void sinh_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x != 0 && std::fabs(x) > HYPERBOLIC_LIMIT) {
    throw keys::OVERFLOW;
  } else if (y == 0) {
    store(out, std::sinh(real{x}), 0);
  } else if (x == 0) {
    out = {0, std::sin(y)};
  } else {
    const Parts p(y, x);  // sin y, cos y, sinh x, cosh x
    store(out, p.c * p.sh, p.s * p.ch);
  }
}

void cosh_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x != 0 && std::fabs(x) > HYPERBOLIC_LIMIT) {
    throw keys::OVERFLOW;
  } else if (y == 0) {
    store(out, std::cosh(real{x}), 0);
  } else if (x == 0) {
    out = {std::cos(y), 0};
  } else {
    const Parts p(y, x);
    store(out, p.c * p.ch, p.s * p.sh);
  }
}

void tanh_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x == 0) {
    store(out, 0, std::sin(real{y}) / std::cos(real{y}));
  } else if (std::fabs(x) > SATURATION) {
    out = {sign_of(x), 0};
  } else if (y == 0) {
    store(out, std::tanh(real{x}), 0);
  } else {
    // cosh 2x + cos 2y as 2 (sinh^2 x + cos^2 y), which does not cancel near the poles.
    const Parts p(y, x);
    const real d = 2 * (p.sh * p.sh + p.c * p.c);
    store(out, std::sinh(2 * real{x}) / d, std::sin(2 * real{y}) / d);
  }
}

void coth_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (x == 0 && y == 0) {
    throw keys::SINGULARITY;
  } else if (x == 0) {
    store(out, 0, -std::cos(real{y}) / std::sin(real{y}));
  } else if (y == 0) {
    store(out, 1 / std::tanh(real{x}), 0);
  } else if (std::fabs(x) > COT_SATURATION) {
    out = {sign_of(x), 0};
  } else {
    const Parts p(y, x);
    const real d = p.s * p.s * p.ch * p.ch + p.c * p.c * p.sh * p.sh;
    store(out, p.ch * p.sh / d, -p.s * p.c / d);
  }
}

void sech_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (std::fabs(x) > RECIPROCAL_UNDERFLOW) {
    out = {0, 0};
  } else if (y == 0) {
    store(out, 1 / std::cosh(real{x}), 0);
  } else if (x == 0) {
    const real c = std::cos(real{y});
    if (c == 0) throw keys::SINGULARITY;
    store(out, 1 / c, 0);
  } else {
    const Parts p(y, x);
    const real d = p.c * p.c * p.ch * p.ch + p.sh * p.sh * p.s * p.s;
    store(out, p.c * p.ch / d, -p.sh * p.s / d);
  }
}

void csch_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp, y = z.ip;
  if (std::fabs(x) > RECIPROCAL_UNDERFLOW) {
    out = {0, 0};
  } else if (x != 0 && y != 0) {
    const Parts p(y, x);
    const real d = p.sh * p.sh * p.c * p.c + p.ch * p.ch * p.s * p.s;
    store(out, p.c * p.sh / d, -p.s * p.ch / d);
  } else if (x == 0 && y != 0) {
    const real s = std::sin(real{y});
    if (s == 0) throw keys::SINGULARITY;
    store(out, 0, -1 / s);
  } else if (x != 0) {
    store(out, 1 / std::sinh(real{x}), 0);
  } else {
    throw keys::SINGULARITY;
  }
}
