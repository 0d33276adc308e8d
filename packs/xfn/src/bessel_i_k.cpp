// Kernels of the modified Bessel functions I and K: power series, large-argument expansions,
// recurrences and, for K between 4 and 20, Steed's continued fraction; all in extended
// precision.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "bessel_common.h"
#include "valueops/bessel_fraction.h"
#include "values/message_keys.h"
#include "xfn/bessel.h"

namespace {

using ld = long double;
using xfn_detail::bessel_order;
using xfn_detail::bessel_real;

constexpr ld INV_SQRT_2PI = 0.3989422804014326779399460599343818684759L;
constexpr ld SQRT_HALF_PI = 1.253314137315500251207882642405522626503L;
constexpr ld EULER_GAMMA = 0.5772156649015328606065120900824024310422L;
constexpr ld LOG2_E = 1.442695040888963407359924681001892137427L;

constexpr double LARGEST_I_ARGUMENT = 700;
constexpr double SMALLEST_K_ARGUMENT = 1e-307;
constexpr ld I_SERIES_BELOW = 18;        // I0, I1: power series below, expansion above
constexpr int SERIES_LAST_TERM = 30;     // terms 0..30 of the power series
constexpr int EXPANSION_LAST_TERM = 20;  // terms 0..20 of the large-argument expansions
constexpr double SERIES_IN_BELOW = 1e-8;  // I_n, n >= 2: power series below, recurrence above
// K: power series below 4, continued fraction below 20, expansion above. Between 4 and 20
// the series keeps as few as 12 digits (cancellation) and the 21-term expansion as few as 8.
constexpr ld K_SERIES_BELOW = 4;
constexpr ld K_FRACTION_BELOW = 20;
constexpr ld K_VANISHES_ABOVE = 1019;  // x log2 e: e^-x below 2^-1019 gives 0

// ---- I ------------------------------------------------------------------------------------

// Sum over k = 0..30 of (a^2/4)^k / (k! (k + n)!), n = 0 or 1.
ld power_series(int n, ld a) {
  const ld q = a * a / 4;
  ld term = 1;
  ld sum = 1;
  for (int k = 1; k <= SERIES_LAST_TERM; ++k) {
    term *= q / (static_cast<ld>(k) * (k + n));
    sum += term;
  }
  return sum;
}

// The sum over k = 0..20 of the large-argument expansion of I_n (sign -1) or K_n (sign 1):
// t_k = t_(k-1) sign (4n^2 - (2k-1)^2) / (8 a k).
ld expansion_sum(int n, ld a, int sign) {
  ld term = 1;
  ld sum = 1;
  for (int k = 1; k <= EXPANSION_LAST_TERM; ++k) {
    const ld odd = 2 * k - 1;
    term *= sign * (4 * n * n - odd * odd) / (8 * a * k);
    sum += term;
  }
  return sum;
}

// I_n(a) for n >= 2 and a below 1e-8 from the power series (a/2)^n / n! (1 + (a/2)^2 / (n + 1)
// + ...), whose third term is below 1e-33 of the first there.
ld in_by_series(int n, ld a) {
  const ld half = a / 2;
  ld lead = std::pow(half, n);
  for (int k = 2; k <= n; ++k) lead /= k;
  return lead * (1 + half * half / (n + 1));
}

// I0 and I1 of a >= 0.
ld i0(ld a) {
  if (a == 0) return 1;
  if (a < I_SERIES_BELOW) return power_series(0, a);
  return std::exp(a) * INV_SQRT_2PI / std::sqrt(a) * expansion_sum(0, a, -1);
}

ld i1(ld a) {
  if (a < I_SERIES_BELOW) return a / 2 * power_series(1, a);
  return std::exp(a) * INV_SQRT_2PI / std::sqrt(a) * expansion_sum(1, a, -1);
}

// I_n(a) for n >= 2 and a >= 1e-8 by Miller's downward recurrence, normalised by I0. The
// start must lie well above both n and a: from 2 (n + sqrt(40 n)) alone the recurrence has
// not settled for a > n (I_3(700) would be off by half).
ld in_by_recurrence(int n, ld a) {
  constexpr ld RESCALE_ABOVE = 1e10L;
  constexpr ld RESCALE = 1e-10L;
  const ld t = 2 / a;
  const int start = 2 * static_cast<int>(std::floor(n + std::sqrt(40 * std::max<ld>(n, a))));
  ld above = 0;  // b(j + 1)
  ld here = 1;   // b(j)
  ld saved = 0;
  for (int j = start; j > 0; --j) {
    const ld below = above + j * t * here;
    above = here;
    here = below;
    if (std::fabs(here) > RESCALE_ABOVE) {
      saved *= RESCALE;
      here *= RESCALE;
      above *= RESCALE;
    }
    if (j == n) saved = above;
  }
  return saved * i0(a) / here;
}

double i_argument(const scalar_val& x) {
  if (std::fabs(x.rp) > LARGEST_I_ARGUMENT) throw keys::OVERFLOW;
  return x.rp;
}

// ---- K ------------------------------------------------------------------------------------

// The power series of K0 and K1 for 0 < x < 4.
ld k0_series(ld x) {
  const ld q = x * x / 4;
  ld term = 1;
  ld harmonic = 0;
  ld sum = 0;
  for (int k = 1; k <= SERIES_LAST_TERM; ++k) {
    term *= q / (static_cast<ld>(k) * k);
    harmonic += 1.0L / k;
    sum += term * harmonic;
  }
  return -(std::log(x / 2) + EULER_GAMMA) * i0(x) + sum;
}

ld k1_series(ld x) {
  const ld q = x * x / 4;
  ld term = 1;
  ld harmonic = 0;  // H_k
  ld sum = 0.5L;    // k = 0: (H_0 + H_1) / 2
  for (int k = 1; k <= SERIES_LAST_TERM; ++k) {
    term *= q / (static_cast<ld>(k) * (k + 1));
    harmonic += 1.0L / k;
    sum += term * (2 * harmonic + 1.0L / (k + 1)) / 2;
  }
  return 1 / x + (std::log(x / 2) + EULER_GAMMA) * i1(x) - x / 2 * sum;
}

struct KPair {
  ld k0;
  ld k1;
};

// K0 and K1 by Steed's method for Temme's continued fraction (order 0), for x >= 4, where it
// converges in a few dozen steps.
KPair k_by_fraction(ld x) {
  constexpr int MAX_STEPS = 1000;
  const SteedFraction f = steed_k_fraction(0, x, LDBL_EPSILON, MAX_STEPS);
  const ld k0 = SQRT_HALF_PI / std::sqrt(x) * std::exp(-x) / f.s;
  return {k0, k0 * (x + 0.5L - f.ratio) / x};
}

// K0 and K1 of x >= 1e-307.
KPair k_pair(ld x) {
  if (x < K_SERIES_BELOW) return {k0_series(x), k1_series(x)};
  if (x < K_FRACTION_BELOW) return k_by_fraction(x);
  if (x * LOG2_E > K_VANISHES_ABOVE) return {0, 0};
  const ld scale = SQRT_HALF_PI / std::sqrt(x) * std::exp(-x);
  return {scale * expansion_sum(0, x, 1), scale * expansion_sum(1, x, 1)};
}

double k_argument(const scalar_val& x) {
  const double v = bessel_real(x);
  if (v < SMALLEST_K_ARGUMENT) throw keys::MUST_BE_POSITIVE_ARG[1];
  return v;
}

}  // namespace

void I0_kernel(scalar_val& out, const scalar_val& x) {
  const double v = i_argument({bessel_real(x), 0});
  out = {static_cast<double>(i0(std::fabs(v))), 0};
}

void I1_kernel(scalar_val& out, const scalar_val& x) {
  const double v = i_argument({bessel_real(x), 0});
  const ld r = i1(std::fabs(v));
  out = {static_cast<double>(v < 0 ? -r : r), 0};
}

void In_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  const int order = bessel_order(n, x);
  const double v = i_argument(x);
  const ld a = std::fabs(v);
  ld r = 0;
  if (order == 0) {
    r = i0(a);
  } else if (order == 1) {
    r = i1(a);
  } else if (a >= SERIES_IN_BELOW) {
    r = in_by_recurrence(order, a);
  } else {
    r = in_by_series(order, a);
  }
  out = {static_cast<double>(v < 0 && order % 2 == 1 ? -r : r), 0};
}

void K0_kernel(scalar_val& out, const scalar_val& x) {
  out = {static_cast<double>(k_pair(k_argument(x)).k0), 0};
}

void K1_kernel(scalar_val& out, const scalar_val& x) {
  out = {static_cast<double>(k_pair(k_argument(x)).k1), 0};
}

void Kn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  const int order = bessel_order(n, x);
  const double v = x.rp;
  if (v < 0) throw keys::DOMAIN_ERROR_ARG[2];
  if (v == 0) throw keys::OVERFLOW;
  if (v < SMALLEST_K_ARGUMENT) throw keys::MUST_BE_POSITIVE_ARG[2];
  const KPair k = k_pair(v);
  if (order == 0) {
    out = {static_cast<double>(k.k0), 0};
    return;
  }
  ld previous = k.k0;
  ld current = k.k1;
  const ld t = 2 / static_cast<ld>(v);
  for (int j = 1; j < order; ++j) {
    const ld next = previous + j * t * current;
    previous = current;
    current = next;
  }
  out = {static_cast<double>(current), 0};
}
