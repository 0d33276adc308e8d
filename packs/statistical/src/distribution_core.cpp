// Log-Gamma, the incomplete gamma and beta functions and the normal distribution.
//
// Intermediates are kept in extended precision (long double): the exponents of the
// prefactors are differences of large logarithms, whose rounding would otherwise dominate
// the error for large shapes.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "statistical/distribution_core.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

// Convergence tests use the extended precision's epsilon: a continued fraction that converges
// slowly is still short of double accuracy when its last change falls below 2^-52.
constexpr real STOP = 1.0842021724855044340e-19L;  // 2^-63
constexpr real BIG = 1e30L;
constexpr real SMALL = 1e-30L;
constexpr real LN_SQRT_2PI = 0.918938533204672741780329736406L;
constexpr real SQRT2 = 1.41421356237309504880168872420969808L;
constexpr real INV_SQRT_PI = 0.5641895835477563;
constexpr real XBIG = 26.641747557046327;  // sqrt(ln DBL_MAX)

// The series and continued fractions converge in O(sqrt(shape)) terms for valid arguments;
// past this many the arguments are beyond what they can evaluate (infinite, NaN, huge).
constexpr int MAX_TERMS = 4'000'000;

real log_gamma_l(real x) {
  // -sum of ln(x + i), i = 0..10, as one logarithm of the product (exact in extended range
  // for every double x > 0, and five times faster).
  real product = 1;
  for (int i = 0; i <= 10; ++i) product *= x + i;
  real s = -std::log(product);
  const real z = x + 11;
  const real w = 1 / (z * z);
  real t = 1 / z;
  for (const real divisor : {12.0L, -360.0L, 1260.0L, -1680.0L, 1188.0L}) {
    s += t / divisor;
    t *= w;
  }
  return s + (x + 10.5L) * std::log(x + 11) + LN_SQRT_2PI - x - 11;
}

// The pieces of P(a, x): pre (the recurrence term for a < 1), the prefactor f and either the
// continued fraction g of the upper function (upper = true) or the series sum over a'.
// The last two convergents p / q of a continued fraction: each term (c, d) gives
// p = c p1 + d p0 and likewise q.
struct Convergents {
  real p0, q0, p1, q1;
  // Takes the next term; answers the new convergent.
  real advance(real c, real d) {
    const real p = c * p1 + d * p0;
    const real q = c * q1 + d * q0;
    p0 = p1;
    q0 = q1;
    p1 = p;
    q1 = q;
    return p / q;
  }
  void rescale(real s) {
    p0 /= s;
    q0 /= s;
    p1 /= s;
    q1 /= s;
  }
};

struct GammaParts {
  real pre = 0;
  real f = 0;
  real value = 0;  // g (upper) or f / a' * sum (lower)
  bool upper = false;
};

GammaParts gamma_parts(real x, real a) {
  GammaParts r;
  real ap = a;
  if (a < 1) {
    r.pre = std::exp(a * std::log(x) - x - log_gamma_l(a + 1));
    ap = a + 1;
  }
  r.f = std::exp(ap * std::log(x) - x - log_gamma_l(ap));
  if (x > 1 && x >= ap) {
    Convergents cf{0, 1, 1, x};
    real g = 1 / x;
    for (int n = 2;; ++n) {
      if (n > MAX_TERMS) throw keys::NOT_CONVERGING;
      const real k = n / 2;
      real c, d;
      if (n % 2 == 1) {
        c = x;
        d = k;
      } else {
        c = 1;
        d = k - ap;
      }
      const real previous = g;
      g = cf.advance(c, d);
      if (cf.p1 > BIG) cf.rescale(BIG);
      if (std::fabs(previous - g) <= STOP * g) break;
    }
    r.value = g;
    r.upper = true;
  } else {
    real term = 1, sum = 1, k = ap;
    for (int n = 0;; ++n) {
      if (n > MAX_TERMS) throw keys::NOT_CONVERGING;
      k += 1;
      term *= x / k;
      sum += term;
      if (term <= STOP * sum) break;
    }
    r.value = r.f / ap * sum;
  }
  return r;
}

}  // namespace

double dmin(double u, double v) { return u < v ? u : v; }
double dmax(double u, double v) { return u > v ? u : v; }

double log_gamma(double x) { return static_cast<double>(log_gamma_l(x)); }
long double log_gamma_extended(long double x) { return log_gamma_l(x); }

double inc_gamma(double x, double a) {
  if (!(x > 0)) return 0;
  const GammaParts r = gamma_parts(x, a);
  const real part = r.upper ? 1 - r.f * r.value : r.value;
  return static_cast<double>(r.pre + part);
}

double inc_gamma_upper(double x, double a) {
  if (!(x > 0)) return 1;
  const GammaParts r = gamma_parts(x, a);
  if (r.upper) return static_cast<double>(r.f * r.value - r.pre);
  return static_cast<double>(1 - (r.pre + r.value));
}

namespace {

// I_x(a, b) as exp(front) * g, or 1 minus that when flipped (the continued fraction is
// evaluated for the smaller tail), 0 < x < 1.
struct BetaParts {
  real front;
  real g;
  bool flipped;
};

BetaParts beta_parts(double x, double a, double b) {
  real xl = x, al = a, bl = b;
  bool flipped = false;
  if (al + 1 < (al + bl + 1) * xl && x > 1e-15) {
    std::swap(al, bl);
    xl = 1 - xl;
    flipped = true;
  }
  const real t = xl / (1 - xl);
  Convergents cf{0, 1, 1, 1};
  real g = 1;
  for (int n = 2;; ++n) {
    if (n > MAX_TERMS) throw keys::NOT_CONVERGING;
    const real m = n / 2;
    real d;
    if (n % 2 == 0) {
      d = -(m + al - 1) * (bl - m) * t / ((2 * m + al - 2) * (2 * m + al - 1));
    } else {
      d = m * (al + bl + m - 1) * t / ((2 * m + al) * (2 * m + al - 1));
    }
    const real previous = g;
    g = cf.advance(1, d);
    const real p = std::fabs(cf.p1);
    const real scale = p >= BIG ? BIG : p <= SMALL ? SMALL : 1;
    if (scale != 1) cf.rescale(scale);
    if (std::fabs(g - previous) <= std::fabs(STOP * previous)) break;
  }
  const real front = al * std::log(xl) + (bl - 1) * std::log(1 - xl) - log_gamma_l(al + 1) -
                     log_gamma_l(bl) + log_gamma_l(al + bl);
  return {front, g, flipped};
}

}  // namespace

double inc_beta(double x, double a, double b) {
  if (!(x > 0)) return 0;
  if (x >= 1) return 1;
  const BetaParts parts = beta_parts(x, a, b);
  const real r = std::exp(parts.front) * parts.g;
  return static_cast<double>(parts.flipped ? 1 - r : r);
}

long double log_inc_beta(double x, double a, double b) {
  if (x >= 1) return 0;
  const BetaParts parts = beta_parts(x, a, b);
  if (!parts.flipped) return parts.front + std::log(parts.g);
  return std::log1p(-std::exp(parts.front) * parts.g);
}

namespace {

// Horner's rule from the highest coefficient down (coefficients lowest power first).
template <int N>
real horner(const double (&c)[N], real x) {
  real s = 0;
  for (int i = N - 1; i >= 0; --i) s = s * x + c[i];
  return s;
}

constexpr double P1[] = {242.66795523053176, 21.979261618294153, 6.996383488619135,
                         -0.035609843701815386};
constexpr double Q1[] = {215.0588758698612, 91.1649054045149, 15.082797630407788, 1.0};
constexpr double P2[] = {300.4592610201616, 451.9189537118729, 339.3208167343437,
                         152.9892850469404, 43.162227222056735, 7.2117582508830935,
                         0.564195517478974, -1.368648573827167e-07};
constexpr double Q2[] = {300.4592609569833, 790.9509253278981, 931.3540948506096,
                         638.9802644656312, 277.58544474398764, 77.00015293522948,
                         12.782727319629423, 1.0};
constexpr double P3[] = {-0.002996107077035422, -0.04947309106232507, -0.22695659353968692,
                         -0.2786613086096478, -0.02231924597341847};
constexpr double Q3[] = {0.010620923052846792, 0.19130892610782985, 1.051675107067932,
                         1.9873320181713525, 1.0};

real erfc_l(real x);

real erf_l(real x) {
  if (x < 0) return -erf_l(-x);
  if (x == 0) return 0;
  if (x < 0.46875L) {
    const real z = x * x;
    return x * horner(P1, z) / horner(Q1, z);
  }
  if (x >= 4 && x > XBIG) return 1;
  return 1 - erfc_l(x);
}

real erfc_l(real x) {
  if (x < 0) return 2 - erfc_l(-x);
  if (x == 0) return 1;
  if (x < 0.46875L) return 1 - erf_l(x);
  if (x < 4) return std::exp(-x * x) * horner(P2, x) / horner(Q2, x);
  if (x > XBIG) return 0;
  const real z = x * x;
  const real r = 1 / z;
  return std::exp(-z) / x * (r * horner(P3, r) / horner(Q3, r) + INV_SQRT_PI);
}

}  // namespace

double erf_approx(double x) { return static_cast<double>(erf_l(x)); }
double erfc_approx(double x) { return static_cast<double>(erfc_l(x)); }

double std_normal_cdf(double x) {
  if (x == 0) return 0.5;
  const real u = static_cast<real>(x) / SQRT2;
  if (x > 0) return static_cast<double>((erf_l(u) + 1) / 2);
  return static_cast<double>(erfc_l(-u) / 2);
}

}  // namespace statistical
