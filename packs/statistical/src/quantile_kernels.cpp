// Kernels of the quantile functions: continuous members in closed form or through the
// inverses of the distribution core, discrete members by searching the integers with the
// cumulative cores.
#include <cmath>

#include "distribution_frame.h"
#include "statistical/distribution_core.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace statistical {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double P_ZERO = 6.054601895401186e-35;  // 10000 e^-88
constexpr double MAX_SEARCH = 4.6e18;              // doubling beyond this never ends
constexpr double TINY_QUANTILE = 1e-290;          // below: through the logarithm

// tan(pi (p - 1/2)); near the ends as the cotangent of the distance to the end, which
// keeps the digits of p there.
double cauchy_tan(double p) {
  if (p < 0.25) return -1 / std::tan(PI * p);
  if (p > 0.75) return 1 / std::tan(PI * (1 - p));
  return std::tan(PI * (p - 0.5));
}

// ln(p / (1 - p)). 1 - p is exact from 1/2 up, and 2p - 1 from 1/4 up: near 1/2 the
// logarithm of 1 + (2p - 1)/(1 - p) keeps the digits of a small result, elsewhere the
// quotient does (1 / p - 1 would lose the digits of 1 - p near 1).
double logit(double p) {
  if (p >= 0.25 && p <= 0.75) return std::log1p((2 * p - 1) / (1 - p));
  return std::log(p / (1 - p));
}

// Whether the cumulative probability at count k reaches p: P(X <= k) (lower) below 1/2, and
// P(X > k) (upper) against the exact 1 - p above, where P(X <= k) near 1 has lost the digits
// that decide. Within a few rounding errors counts as reached: p is then the count's own
// cumulative probability (a tie), which the kernels give to a few units of the last place.
constexpr double TIE = 64 * EPS;
template <class Lower, class Upper>
bool reaches(double p, double k, Lower lower, Upper upper) {
  if (p <= 0.5) return lower(k) >= p * (1 - TIE);
  return upper(k) <= (1 - p) * (1 + TIE);
}

// The smallest count in (lo, hi] that reaches p, given that lo does not and hi does.
template <class Reaches>
double first_reaching(Reaches r, double lo, double hi) {
  while (hi - lo > 1) {
    const double mid = std::floor((lo + hi) / 2);
    if (r(mid)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi;
}

// The same over unbounded counts, given that 0 does not reach p: doubling from start to a
// count that does ("not converging" beyond MAX_SEARCH), then bisection.
template <class Reaches>
double first_reaching_from(Reaches r, double start) {
  double hi = start;
  while (!r(hi)) {
    hi *= 2;
    if (hi > MAX_SEARCH) throw keys::NOT_CONVERGING;
  }
  return first_reaching(r, 0, hi);
}

void check_probability_closed(double p) {
  if (p < 0 || p > 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[1];
}
void check_probability_half_open(double p) {
  if (p < 0 || p >= 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[1];
}
void check_probability_open(double p) {
  if (p <= 0 || p >= 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[1];
}

// The two shape parameters, arguments 2 and 3, both above 0.
void require_positive(const scalar_val& a, const scalar_val& b) {
  if (a.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (b.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
}

// A distribution of location l and scale s (positive): l + s q(p), p strictly between 0 and 1,
// q the standard distribution's quantile.
void location_scale_quantile(scalar_val& out, const scalar_val& p, const scalar_val& l,
                             const scalar_val& s, double (*standard)(double)) {
  require_reals(p, l, s);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  check_probability_open(p.rp);
  set_result(out, l.rp + s.rp * standard(p.rp));
}

}  // namespace

double qhypergeom_core(double p, double n, double M, double N) {
  const double nn = std::floor(n + 0.5);
  const double NN = std::floor(N + 0.5);
  const double MM = std::floor(M + 0.5);
  if (MM < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[2];
  if (NN < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[3];
  if (nn < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[4];
  if (nn > NN || MM > NN) throw keys::DOMAIN_ERROR;
  if (p == 0) return HUGE_NEG;
  if (nn == NN) return p <= P_ZERO ? HUGE_NEG : MM;
  if (MM == NN) return p <= P_ZERO ? HUGE_NEG : nn;
  // No successes at all: every draw is a failure.
  if (MM == 0) return 0;
  const double F = NN - MM;
  const double r = MM / F;
  const double L = std::fmax(0, nn - F);
  const double U = std::fmin(nn, MM);
  if (NN > 10000 && std::fmin(nn, NN - nn) > 16 * std::fmax(r, 1 / r)) {
    if (p == 1) return U;
    const double mu = nn * MM / NN;
    const double sigma = std::sqrt(mu * (F / NN) * (NN - nn) / (NN - 1));
    const double k = std::floor(mu + sigma * std_normal_quantile(p) + 0.5);
    return k < L ? L : k > U ? U : k;
  }
  double k = L;
  double S = hypergeom_point_exact(k, nn, MM, NN);
  while (S < p && k < nn) {
    k += 1;
    S += hypergeom_point_exact(k, nn, MM, NN);
  }
  auto C = [&](double j) { return j < 0 ? -1.0 : phypergeom_core(j, nn, MM, NN); };
  if (C(k) < p) {
    do {
      k += 1;
    } while (!(C(k) >= p || k >= nn));
    return k;
  }
  while (C(k) >= p) k -= 1;
  return k + 1;
}

}  // namespace statistical

using namespace statistical;

void qbeta_kernel(scalar_val& out, const scalar_val& p, const scalar_val& a, const scalar_val& b) {
  require_reals(p, a, b);
  check_probability_closed(p.rp);
  require_positive(a, b);
  if (p.rp == 1) return set_result(out, 1);
  if (p.rp == 0) return set_result(out, 0);
  if (std::fabs(a.rp) >= 1e307 || std::fabs(b.rp) >= 1e307) throw keys::FLOATING_POINT_ERROR;
  set_result(out, inc_beta_inverse(p.rp, a.rp, b.rp));
}

void qbinom_kernel(scalar_val& out, const scalar_val& p, const scalar_val& n, const scalar_val& q) {
  require_reals(p, n, q);
  check_probability_closed(p.rp);
  if (std::fabs(n.rp - std::floor(n.rp + 0.1)) > 1e-10) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (n.rp > 2147483647.0) throw keys::INTEGER_TOO_LARGE_ARG[2];
  if (n.rp < -2147483648.0) throw keys::INTEGER_TOO_SMALL_ARG[2];
  if (q.rp < 0 || q.rp > 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
  // A count within 1e-10 of a whole number is that number (the search steps by whole ones).
  const double trials = std::floor(n.rp + 0.5);
  if (p.rp == 1) return set_result(out, trials);
  auto lower = [&](double k) { return pbinom_core(k, trials, q.rp); };
  auto upper = [&](double k) { return k >= trials ? 0.0 : inc_beta(q.rp, k + 1, trials - k); };
  auto r = [&](double k) { return reaches(p.rp, k, lower, upper); };
  if (r(0)) return set_result(out, 0);
  set_result(out, first_reaching(r, 0, trials));
}

void qcauchy_kernel(scalar_val& out, const scalar_val& p, const scalar_val& l, const scalar_val& s) {
  location_scale_quantile(out, p, l, s, cauchy_tan);
}

void qchisq_kernel(scalar_val& out, const scalar_val& p, const scalar_val& d) {
  require_reals(p, d);
  check_probability_half_open(p.rp);
  if (d.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (p.rp == 0) return set_result(out, 0);
  set_result(out, 2 * inc_gamma_inverse(p.rp, d.rp / 2));
}

void qexp_kernel(scalar_val& out, const scalar_val& p, const scalar_val& r) {
  require_reals(p, r);
  check_probability_half_open(p.rp);
  if (r.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (p.rp == 0) return set_result(out, 0);
  set_result(out, -std::log1p(-p.rp) / r.rp);
}

void qF_kernel(scalar_val& out, const scalar_val& p, const scalar_val& d1, const scalar_val& d2) {
  require_reals(p, d1, d2);
  check_probability_half_open(p.rp);
  require_positive(d1, d2);
  if (p.rp == 0) return set_result(out, 0);
  if (std::fabs(d1.rp) >= 1e307) throw keys::FLOATING_POINT_ERROR_ARG[2];
  if (p.rp > 0.99) {
    // 1 - y = B^-1(1 - p, d2/2, d1/2) directly: y / (1 - y) near y = 1 needs 1 - y's digits.
    const double w = inc_beta_inverse(1 - p.rp, d2.rp / 2, d1.rp / 2);
    return set_result(out, (1 - w) * d2.rp / (w * d1.rp));
  }
  const double y = inc_beta_inverse(p.rp, d1.rp / 2, d2.rp / 2);
  if (y < TINY_QUANTILE) {
    // y itself is at or below the normal range: its logarithm keeps the digits.
    double log_y = 0;
    const double x = inc_beta_inverse_tail(p.rp, d1.rp / 2, d2.rp / 2, &log_y);
    if (x != 0) log_y = std::log(x);
    return set_result(out, std::exp(log_y + std::log(d2.rp) - std::log(d1.rp)));
  }
  set_result(out, y * d2.rp / ((1 - y) * d1.rp));
}

void qgamma_kernel(scalar_val& out, const scalar_val& p, const scalar_val& s) {
  require_reals(p, s);
  check_probability_half_open(p.rp);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (p.rp == 0) return set_result(out, 0);
  set_result(out, inc_gamma_inverse(p.rp, s.rp));
}

void qgeom_kernel(scalar_val& out, const scalar_val& p, const scalar_val& q) {
  require_reals(p, q);
  check_probability_open(p.rp);
  if (q.rp <= 0 || q.rp >= 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[2];
  set_result(out, std::ceil(std::log1p(-p.rp) / std::log1p(-q.rp)) - 1);
}

void qhypergeom_kernel(scalar_val& out, const scalar_val& p, const scalar_val& a,
                       const scalar_val& b, const scalar_val& n) {
  require_reals(p, a, b, n);
  check_probability_closed(p.rp);
  if (!isInteger(a.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  if (!isInteger(b.rp)) throw keys::MUST_BE_INTEGER_ARG[3];
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[4];
  set_result(out, qhypergeom_core(p.rp, n.rp, a.rp, a.rp + b.rp));
}

void qlnorm_kernel(scalar_val& out, const scalar_val& p, const scalar_val& mu,
                   const scalar_val& sigma) {
  require_reals(p, mu, sigma);
  check_probability_half_open(p.rp);
  if (sigma.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  if (p.rp == 0) return set_result(out, 0);
  set_result(out, std::exp(mu.rp + sigma.rp * std_normal_quantile(p.rp)));
}

void qlogis_kernel(scalar_val& out, const scalar_val& p, const scalar_val& l, const scalar_val& s) {
  location_scale_quantile(out, p, l, s, logit);
}

void qnbinom_kernel(scalar_val& out, const scalar_val& p, const scalar_val& n,
                    const scalar_val& q) {
  require_reals(p, n, q);
  check_probability_closed(p.rp);
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (q.rp <= 0 || q.rp > 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
  auto lower = [&](double k) { return pnbinom_core(k, n.rp, q.rp); };
  auto upper = [&](double k) { return inc_beta(1 - q.rp, std::floor(k) + 1, n.rp); };
  auto r = [&](double k) { return reaches(p.rp, k, lower, upper); };
  if (r(0)) return set_result(out, 0);
  // No finite count reaches a probability of one (every p below it is reached).
  if (p.rp == 1) return set_result(out, HUGE_POS);
  set_result(out, first_reaching_from(r, 5));
}

void qnorm_kernel(scalar_val& out, const scalar_val& p, const scalar_val& mu,
                  const scalar_val& sigma) {
  location_scale_quantile(out, p, mu, sigma, std_normal_quantile);
}

void qpois_kernel(scalar_val& out, const scalar_val& p, const scalar_val& lambda) {
  require_reals(p, lambda);
  check_probability_open(p.rp);
  if (lambda.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (lambda.rp >= 1e307) throw keys::FLOATING_POINT_ERROR;
  auto lower = [&](double k) { return ppois_core(k, lambda.rp); };
  auto upper = [&](double k) { return inc_gamma(lambda.rp, std::floor(k) + 1); };
  auto r = [&](double k) { return reaches(p.rp, k, lower, upper); };
  if (r(0)) return set_result(out, 0);
  set_result(out, first_reaching_from(r, 10));
}

void qt_kernel(scalar_val& out, const scalar_val& p, const scalar_val& d) {
  require_reals(p, d);
  check_probability_open(p.rp);
  if (d.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  const double s = p.rp > 0.5 ? 1 : -1;
  const double tail = 2 * std::fmin(p.rp, 1 - p.rp);  // P(|T| > |t|)
  if (tail < 0.5) {
    // One degree of freedom is the Cauchy distribution.
    if (d.rp == 1) return set_result(out, cauchy_tan(p.rp));
    // In the tails |2p - 1| is close to 1 and keeps few digits of p; invert the
    // complementary beta function there: 1 - y = B^-1(tail, d/2, 1/2), in logarithms for the
    // far tail, where w may be below the double range.
    double log_w = 0;
    const double w = inc_beta_inverse_tail(tail, d.rp / 2, 0.5, &log_w);
    if (w == 0) return set_result(out, s * std::sqrt(d.rp) * std::exp(-log_w / 2));
    return set_result(out, s * (std::sqrt(d.rp * (1 - w)) / std::sqrt(w)));
  }
  const double y = inc_beta_inverse(std::fabs(2 * p.rp - 1), 0.5, d.rp / 2);
  set_result(out, s * std::sqrt(y * d.rp / (1 - y)));
}

void qunif_kernel(scalar_val& out, const scalar_val& p, const scalar_val& a, const scalar_val& b) {
  require_reals(p, a, b);
  check_probability_closed(p.rp);
  if (!(a.rp < b.rp)) throw keys::ILLEGAL_INTERVAL;
  if (p.rp == 0) return set_result(out, a.rp);
  if (std::fabs(p.rp - 1) < EPS) return set_result(out, b.rp);
  set_result(out, a.rp + p.rp * (b.rp - a.rp));
}

void qweibull_kernel(scalar_val& out, const scalar_val& p, const scalar_val& s) {
  require_reals(p, s);
  check_probability_open(p.rp);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  set_result(out, std::pow(-std::log1p(-p.rp), 1 / s.rp));
}
