// Sampling algorithms of the Poisson and binomial families. Their set-ups (logarithms, roots,
// exponentials) are kept for the last parameters they were called with, so that a vector of
// deviates with fixed parameters computes them once.
#include <algorithm>
#include <cmath>

#include "statistical/distribution_core.h"
#include "statistical/random.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

constexpr double PI = 3.141592653589793;
constexpr double SQRT_2PI = 2.5066282746310007;
constexpr double C_128_OVER_PI = 40.74366543152521;
constexpr double C_128_OVER_81PI = 0.5030082152040148;
constexpr double E_1_78 = 1.0129030479320018;  // e^(1/78)
constexpr int MAX_TRIALS = 10'000'000;

double stored(real x) { return static_cast<double>(x); }

void count_trial(int& trials) {
  if (++trials > MAX_TRIALS) throw keys::NOT_CONVERGING;
}

struct PoissonSetup {
  double mean = -1;
  double L = 0;  // e^-mu, multiplication method
  double m = 0, delta = 0, s = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c = 0;
  long double log_m = 0, log_factorial_m = 0;
};
PoissonSetup g_poisson;

struct WaitingSetup {
  double n = -1, p = -1;
  double g = 0;
};
WaitingSetup g_waiting;

struct RejectionSetup {
  double n = -1, p = -1;
  double q = 0, M1 = 0, M2 = 0, V = 0, d1 = 0, d2 = 0, s1 = 0, s2 = 0, k1 = 0, k2 = 0, c = 0;
  double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  // Offsets of the four hats (the printed ones: c, 0, d1 / M2, 0), widened where short.
  double c1_offset = 0, c2_offset = 0, tail1_offset = 0, tail2_offset = 0;
  long double log_factorials = 0, log_odds = 0;  // ln M1! + ln M2!, ln(p / q)
};
RejectionSetup g_rejection;

}  // namespace

void reset_sampler_caches() {
  g_poisson = {};
  g_waiting = {};
  g_rejection = {};
}

double poisson_deviate(double mu) {
  PoissonSetup& P = g_poisson;
  const bool changed = mu != P.mean;
  P.mean = mu;
  if (mu < 8) {
    if (changed) P.L = std::exp(-mu);
    int k = -1;
    double product = 1;
    for (int trials = 0;; count_trial(trials)) {
      const real next = product * static_cast<real>(uniform_deviate());
      ++k;
      if (next < P.L) return k;
      product = stored(next);
    }
  }
  if (changed) {
    P.m = std::floor(mu);
    P.delta = std::max(6.0, std::min(P.m, std::floor(std::sqrt(2 * P.m * std::log(C_128_OVER_PI * P.m)))));
    P.s = 2 * P.m + P.delta;
    P.c1 = std::sqrt(P.m * (PI / 2));
    P.c2 = P.c1 + std::sqrt(P.s * (PI / 4)) * std::exp(1 / P.s);
    P.c3 = P.c2 + 1;
    P.c4 = P.c3 + 1;
    P.c5 = P.c4 + E_1_78;
    P.c = P.c5 + 2 * P.s * std::exp(-(P.delta * 0.5 + 1) * P.delta / P.s) / P.delta;
    P.log_m = std::log(static_cast<real>(P.m));
    P.log_factorial_m = log_gamma_extended(P.m + 1.0L);
  }
  // Devroye's rejection from a normal body and an exponential tail, with the book's errata:
  // the left normal part starts one below the mode and the mode's neighbours -1, 0, +1 are
  // three point masses (the printed version has two and samples a visibly wrong law).
  const real m = P.m, delta = P.delta, s = P.s;
  const real lambda = std::log(mu / m);
  for (int trials = 0;; count_trial(trials)) {
    const double U = stored(uniform_deviate() * static_cast<real>(P.c));
    const double E = stored(-std::log(static_cast<real>(uniform_deviate())));
    real X, w = 0;
    if (U <= P.c1) {
      const double N = normal_deviate();
      X = std::floor(-std::fabs(N) * std::sqrt(m) - 1);
      if (X < -m) continue;
      w = -static_cast<real>(N) * N / 2;
    } else if (U <= P.c2) {
      const double N = normal_deviate();
      const double Y = stored(1 + std::fabs(N) * std::sqrt(s / 2));
      X = std::ceil(Y);
      if (X > delta) continue;
      w = -Y * (Y - 2) / s;
    } else if (U <= P.c3) {
      X = -1;
    } else if (U <= P.c4) {
      X = 0;
    } else if (U <= P.c5) {
      X = 1;
      w = 1.0L / 78;
    } else {
      const real V = uniform_deviate();
      const double Y = stored(delta - 2 * s * std::log(V) / delta);
      X = std::ceil(Y);
      w = -delta * (1 + Y / 2) / s;
    }
    const real W = w - E - X * lambda;
    if (W <= X * P.log_m + P.log_factorial_m - log_gamma_extended(m + X + 1))
      return stored(m + X);
  }
}

double binomial_pmf(double k, double n, double p) {
  if (p == 1) return k == n ? 1 : 0;
  if (p == 0) return k == 0 ? 1 : 0;
  return stored(std::exp(log_gamma_extended(n + 1.0L) - log_gamma_extended(k + 1.0L) -
                         log_gamma_extended(n - k + 1.0L) + (n - k) * std::log1p(-static_cast<real>(p)) +
                         k * std::log(static_cast<real>(p))));
}

double binomial_waiting_time(double n, double p) {
  WaitingSetup& S = g_waiting;
  if (n != S.n || p != S.p) {
    S.n = n;
    S.p = p;
    S.g = -std::log(1 - p);
  }
  double x = 0, sum = 0;
  if (n == 0) return 0;
  for (;;) {
    sum = stored(sum - std::log(static_cast<real>(uniform_deviate())) / (n - x));
    x += 1;
    if (sum > S.g) return x - 1;
    if (x == n) return n;
  }
}

namespace {

// ln f(M1 + x) / f(M1) for the binomial (n, p) with M1 = n p, M2 = n - M1 whole.
real log_ratio(const RejectionSetup& R, real x) {
  return R.log_factorials - log_gamma_extended(R.M1 + x + 1) -
         log_gamma_extended(R.M2 - x + 1) + x * R.log_odds;
}

// The hat of each region must lie above the distribution over every cell it covers. The
// printed constants do not always: for p below 1/2 the first steps left of the mode fall off
// more slowly than the left normal hat (about 1 / (2 n p q) against 1 / (n q)), and the law
// drawn is visibly wrong. So each region's offset is raised, where needed, to the least that
// covers the distribution; where the printed offsets suffice they are kept, and so is every
// draw. The log-ratio is concave, so the tail scans stop at its maximum.
void widen_hats(RejectionSetup& R) {
  real need = R.c;
  for (real x = 0; x < R.d1 && x <= R.M2; ++x) {
    const real y = std::min(x + 1, static_cast<real>(R.d1));
    need = std::max(need, log_ratio(R, x) + y * y / (2 * R.s1 * R.s1));
  }
  R.c1_offset = static_cast<double>(need);
  need = 0;
  for (real j = 1; j - 1 < R.d2 && j <= R.M1; ++j) {
    const real y = std::min(j, static_cast<real>(R.d2));
    need = std::max(need, log_ratio(R, -j) + y * y / (2 * R.s2 * R.s2));
  }
  R.c2_offset = static_cast<double>(need);
  need = R.d1 / R.M2;
  for (real x = std::floor(R.d1), last = -1e300L; x <= R.M2; ++x) {
    const real v = log_ratio(R, x) + R.k1 * (x + 1);
    need = std::max(need, v);
    if (v <= last) break;
    last = v;
  }
  R.tail1_offset = static_cast<double>(need);
  need = 0;
  for (real j = std::max(1.0L, std::ceil(static_cast<real>(R.d2))), last = -1e300L; j <= R.M1; ++j) {
    const real v = log_ratio(R, -j) + R.k2 * j;
    need = std::max(need, v);
    if (v <= last) break;
    last = v;
  }
  R.tail2_offset = static_cast<double>(need);
}

}  // namespace

double binomial_rejection(double n, double p) {
  RejectionSetup& R = g_rejection;
  if (n != R.n || p != R.p) {
    R.n = n;
    R.p = p;
    R.q = 1 - p;
    R.M1 = std::round(n * p);  // whole by the caller's choice of p
    R.M2 = n - R.M1;
    R.V = R.M2 * p;
    R.d1 = std::floor(std::max(1.0, std::sqrt(R.V * std::log(C_128_OVER_81PI * R.M1 / R.q))));
    R.d2 = std::floor(std::max(1.0, std::sqrt(R.V * std::log(C_128_OVER_PI * R.M2 / p))));
    R.s1 = std::sqrt(R.V) * (1 + R.d1 / (4 * R.M1));
    R.s2 = std::sqrt(R.V) * (1 + R.d2 / (4 * R.M2));
    R.k1 = R.d1 / (2 * R.s1 * R.s1);
    R.k2 = R.d2 / (2 * R.s2 * R.s2);
    R.c = 2 * R.d1 / R.M1;
    R.log_factorials = log_gamma_extended(R.M1 + 1.0L) + log_gamma_extended(R.M2 + 1.0L);
    R.log_odds = std::log(static_cast<real>(p) / R.q);
    widen_hats(R);
    R.a1 = std::exp(R.c1_offset) * SQRT_2PI * R.s1 * 0.5;
    R.a2 = std::exp(R.c2_offset) * SQRT_2PI * R.s2 * 0.5 + R.a1;
    R.a3 = std::exp(R.tail1_offset - R.k1 * R.d1) / R.k1 + R.a2;
    R.a4 = std::exp(R.tail2_offset - R.k2 * R.d2) / R.k2 + R.a3;
  }
  const real M1 = R.M1, M2 = R.M2;
  for (int trials = 0;; count_trial(trials)) {
    const real U = uniform_deviate() * static_cast<real>(R.a4);
    real X, W;
    if (U <= R.a1) {
      const double N = normal_deviate();
      const real Y = std::fabs(N) * static_cast<real>(R.s1);
      if (Y >= R.d1) continue;
      X = std::floor(Y);
      if (X > M2) continue;
      W = std::log(static_cast<real>(uniform_deviate())) - static_cast<real>(N) * N / 2 + R.c1_offset;
    } else if (U <= R.a2) {
      const double N = normal_deviate();
      const real Y = std::fabs(N) * static_cast<real>(R.s2);
      if (Y >= R.d2) continue;
      X = std::floor(-Y);
      if (X < -M1) continue;
      W = std::log(static_cast<real>(uniform_deviate())) - static_cast<real>(N) * N / 2 + R.c2_offset;
    } else if (U <= R.a3) {
      const double Y = stored(R.d1 - std::log(static_cast<real>(uniform_deviate())) / R.k1);
      X = std::floor(Y);
      if (X > M2) continue;
      W = std::log(static_cast<real>(uniform_deviate())) - R.k1 * static_cast<real>(Y) + R.tail1_offset;
    } else {
      const double Y = stored(R.d2 - std::log(static_cast<real>(uniform_deviate())) / R.k2);
      X = std::floor(-Y);
      if (X < -M1) continue;
      W = std::log(static_cast<real>(uniform_deviate())) - R.k2 * static_cast<real>(Y) + R.tail2_offset;
    }
    // Accepted when W lies below ln f(M1 + X) / f(M1). The quick bounds of the printed
    // algorithm are left out: on the left they are not bounds at all (they refuse draws the
    // exact test accepts); where they are, the exact test decides each draw the same way.
    if (log_ratio(R, X) >= W) return stored(M1 + X);
  }
}

double binomial_deviate(double n, double p) {
  if (p > 0.5) return n - binomial_deviate(n, 1 - p);
  const double M = n * p;
  if (M <= 7) return binomial_waiting_time(n, p);
  const double pp = std::floor(M) / n;
  const double X = binomial_rejection(n, pp);
  if (X == n || pp == p) return X;
  return X + binomial_waiting_time(n - X, (p - pp) / (1 - pp));
}

}  // namespace statistical
