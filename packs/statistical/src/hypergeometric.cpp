// Hypergeometric point and cumulative probabilities: exact sums scaled by 1e35, the
// logarithmic form for populations above 400 and a normal approximation for large ones.
#include <algorithm>
#include <cmath>

#include "statistical/distribution_core.h"
#include "statistical/distributions.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double SCALE = 1e35;
constexpr long double LN_SCALE = 80.5904782547915989406297L;  // ln 1e35
constexpr double SQRT_2PI = 2.5066282746310002;
constexpr long double LN_EXTENDED_MIN = -11000;  // above ln of the smallest long double

}  // namespace

namespace {

// ln x! in extended precision: the point probability is a difference of large ones.
long double lf(double x) {
  if (x < 0) throw keys::DOMAIN_ERROR;
  if (x <= 1) return 0;
  return log_gamma_extended(static_cast<long double>(x) + 1);
}

long double log_point(double L, double K, double N, double M) {
  if (L == 0) return lf(M - K) + lf(M - N) - lf(M - N - K) - lf(M);
  if (L == K) return lf(N) + lf(M - K) - lf(M) - lf(N - L);
  return lf(N) - lf(M) + lf(M - K) + lf(K) + lf(M - N) - lf(L) - lf(N - L) - lf(K - L) -
         lf(M - N - K + L);
}

}  // namespace

double log_factorial(double x) { return static_cast<double>(lf(x)); }

double hypergeom_log_point(double L, double K, double N, double M) {
  return static_cast<double>(log_point(L, K, N, M));
}

double hypergeom_point_exact(double L, double K, double N, double M) {
  if (M > 400) {
    const long double lp = log_point(L, K, N, M);
    return lp >= -88 ? static_cast<double>(std::exp(lp)) : 0;
  }
  // C(N, L) C(M - N, K - L) / C(M, K) by running products, the denominator built alongside.
  long double num = 1, den = 1;
  if (L > 0) {
    num = N - L + 1;
    den = M - K + 1;
    for (double m = 2; m <= L; ++m) {
      num *= (N - L + m) / m;
      den *= (M - K + m) / m;
    }
  }
  for (double o = 1; o <= K - L; ++o) {
    num *= (M - N - K + L + o) / o;
    den *= (M - K + L + o) / (L + o);
  }
  return static_cast<double>(num / den);
}

double hypergeom_probability(double x, double n, double a, double M_in, int point) {
  double L = std::floor(x + 0.5);
  double K = std::floor(n + 0.5);
  const double M = std::floor(M_in + 0.5);
  double N = std::floor(a + 0.5);
  if (N < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[2];
  if (M < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[3];
  if (K < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[4];
  if (K > M || N > M) throw keys::DOMAIN_ERROR;
  if (L < 0 || L < K - M + N) return 0;
  if (L > N || L > K) return point ? 0 : 1;
  if (K == M) return L == N ? 1 : 0;
  if (N == M) return L == K ? 1 : 0;

  const double P = N / (M - N);
  if (M > 10000 && std::min(K, M - K) > 16 * std::max(P, 1 / P)) {
    const double u = K * N / M;
    const double g = std::sqrt(u * ((M - N) / M) * ((M - K) / (M - 1)));
    if (point) {
      const double t = -((L - u) / g) * ((L - u) / g) / 2;
      return t < -88 ? 0 : std::exp(t) / (SQRT_2PI * g);
    }
    return std_normal_cdf((L + 0.5 - u) / g);
  }

  if (std::min(K, M - K) > std::min(N, M - N)) std::swap(K, N);
  bool direct = true;
  if (M - K < K) {
    L = N - L;
    K = M - K;
    direct = false;
  }
  const double p = hypergeom_point_exact(L, K, N, M);
  if (point) return p != 0 ? p : static_cast<double>(std::exp(log_point(L, K, N, M)));
  long double s;
  if (p != 0) {
    s = SCALE * static_cast<long double>(p);
  } else {
    const long double q = log_point(L, K, N, M) + LN_SCALE;
    // Extended precision holds the scaled point down to e^-11000: the tail sum below stays a
    // number (0 only where it is below the double range).
    if (q < LN_EXTENDED_MIN) {
      // Even the scaled point probability underflows: the count lies far out in one tail,
      // above the mode (about everything lies below it) or below (about nothing does). After
      // the reflection the count stands for the complementary tail.
      const bool above = L > ((K + 1) * N + K) / (M + 2);
      return above == direct ? 1 : 0;
    }
    s = std::exp(q);
  }
  // The point's own share, where p itself is below the direct product's range.
  const long double point_scaled = p != 0 ? 0 : s;
  const double NL = N - L, KL = K - L, R = M - N - K + L;
  long double T = 0;
  if (L < KL) {
    for (double i = 0; i < L; ++i) {
      s = s * (L - i) * (R - i) / ((NL + 1 + i) * (KL + 1 + i));
      T += s;
    }
  } else {
    direct = !direct;
    for (double j = 0; j < KL; ++j) {
      s = s * (NL - j) * (KL - j) / ((L + 1 + j) * (R + 1 + j));
      T += s;
    }
  }
  return static_cast<double>(direct ? p + (point_scaled + T) / SCALE : 1 - T / SCALE);
}

}  // namespace statistical
