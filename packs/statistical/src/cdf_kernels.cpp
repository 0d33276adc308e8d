// Kernels of the cumulative distribution functions: argument tests in order, then P(X <= x).
//
// Lower tails that the textbook forms would take as 1 minus a number close to 1 are formed
// directly (expm1/log1p, the complementary beta and gamma functions), so that small
// probabilities keep their digits; every other value is the textbook form.
#include <cmath>
#include <limits>

#include "distribution_frame.h"
#include "statistical/distribution_core.h"
#include "values/message_keys.h"
#include "valueops/combinatorics.h"
#include "valueops/constructors.h"

namespace statistical {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double SQRT_DBL_MAX = 1.3407807929942596e154;
constexpr double DBL_MAX_VALUE = 1.7976931348623157e308;
constexpr double LOGIS_CUTOFF = 705.893623549172;  // ln(1e307) - 1
constexpr double TWO_POW_53 = 9007199254740992.0;

}  // namespace

double pbinom_core(double k, double n, double q) {
  const double j = std::floor(k);
  if (j == n) return 1;
  if (j < n * q) return inc_beta(1 - q, n - j, j + 1);
  return 1 - inc_beta(q, j + 1, n - j);
}

double pnbinom_core(double k, double n, double q) { return inc_beta(q, n, std::floor(k) + 1); }

double ppois_core(double k, double lambda) {
  return inc_gamma_upper(lambda, std::floor(k) + 1);
}

double phypergeom_core(double m, double n, double M, double N) {
  const double X = std::floor(m + 0.5);
  const double nn = std::floor(n + 0.5);
  const double NN = std::floor(N + 0.5);
  const double MM = std::floor(M + 0.5);
  if (NN < 0 || nn < 0 || nn > NN || MM < 0 || MM > NN) throw keys::DOMAIN_ERROR;
  if (X < 0) return 0;
  if (X >= MM || X >= nn) return 1;
  if (X < nn - (NN - MM)) return 0;
  if (nn == NN) return X < MM ? 0 : 1;
  if (MM == NN) return X < nn ? 0 : 1;
  const double total = combin(NN, nn);
  if (total >= TWO_POW_53) return hypergeom_probability(m, n, M, N, 0);
  const double k0 = std::fmax(0, nn - (NN - MM));
  long double term = combin(MM, k0) * combin(NN - MM, nn - k0);
  long double sum = term;
  for (double k = k0 + 1; k <= X; ++k) {
    term = term * (nn - k + 1) * (MM - k + 1) / (k * (NN - MM - nn + k));
    sum += term;
  }
  return static_cast<double>(sum / total);
}

}  // namespace statistical

using namespace statistical;

void pbeta_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a, const scalar_val& b) {
  require_reals(x, a, b);
  if (a.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (b.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  if (x.rp >= 1) return set_result(out, 1);
  if (x.rp <= 0) return set_result(out, 0);
  set_result(out, inc_beta(x.rp, a.rp, b.rp));
}

void pbinom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& n, const scalar_val& q) {
  require_reals(k, n, q);
  if (n.rp > 2147483647.0) throw keys::INTEGER_TOO_LARGE_ARG[2];
  if (std::fabs(n.rp - std::floor(n.rp + 0.1)) > 1e-10) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp < -2147483648.0) throw keys::INTEGER_TOO_SMALL_ARG[2];
  if (n.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (q.rp < 0 || q.rp > 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
  if (k.rp < 0) return set_result(out, 0);
  if (k.rp > n.rp) return set_result(out, 1);
  set_result(out, pbinom_core(k.rp, n.rp, q.rp));
}

void pcauchy_kernel(scalar_val& out, const scalar_val& x, const scalar_val& l, const scalar_val& s) {
  require_reals(x, l, s);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  const double z = (x.rp - l.rp) / s.rp;
  // Far below the centre 0.5 + atan(z)/pi cancels; atan(-1/z)/pi is the same number.
  set_result(out, z < -1 ? std::atan(-1 / z) / PI : std::atan(z) / PI + 0.5);
}

void pchisq_kernel(scalar_val& out, const scalar_val& x, const scalar_val& d) {
  require_reals(x, d);
  if (d.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (x.rp <= 0) return set_result(out, 0);
  if (std::fabs(d.rp) >= SQRT_DBL_MAX) throw keys::FLOATING_POINT_ERROR_ARG[2];
  const double a = d.rp / 2;
  if (x.rp < 2 * std::numeric_limits<double>::min()) {
    // x / 2 would drop bits of a subnormal x (the smallest one to 0); down there P(a, t) is
    // its leading term t^a / Gamma(a + 1), formed in extended precision.
    const long double t = static_cast<long double>(x.rp) / 2;
    return set_result(out, static_cast<double>(std::exp(a * std::log(t) - log_gamma_extended(a + 1.0L))));
  }
  set_result(out, inc_gamma(x.rp / 2, a));
}

void pexp_kernel(scalar_val& out, const scalar_val& x, const scalar_val& r) {
  require_reals(x, r);
  if (r.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (x.rp <= 0) return set_result(out, 0);
  set_result(out, -std::expm1(-r.rp * x.rp));
}

void pF_kernel(scalar_val& out, const scalar_val& x, const scalar_val& d1, const scalar_val& d2) {
  require_reals(x, d1, d2);
  if (d1.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (d2.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  if (x.rp <= 0) return set_result(out, 0);
  const double t = d1.rp * x.rp;
  set_result(out, inc_beta(t / (t + d2.rp), d1.rp / 2, d2.rp / 2));
}

void pgamma_kernel(scalar_val& out, const scalar_val& x, const scalar_val& s) {
  require_reals(x, s);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (x.rp <= 0) return set_result(out, 0);
  if (std::fabs(s.rp) >= SQRT_DBL_MAX) throw keys::FLOATING_POINT_ERROR_ARG[2];
  set_result(out, inc_gamma(x.rp, s.rp));
}

void pgeom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& q) {
  require_reals(k, q);
  if (q.rp <= 0 || q.rp >= 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[2];
  if (k.rp < 0) return set_result(out, 0);
  // 1 - (1 - q)^(floor(k) + 1)
  set_result(out, -std::expm1((std::floor(k.rp) + 1) * std::log1p(-q.rp)));
}

void phypergeom_kernel(scalar_val& out, const scalar_val& m, const scalar_val& a,
                       const scalar_val& b, const scalar_val& n) {
  require_real(m, keys::MUST_BE_REAL_ARG[1]);
  require_real(n, keys::MUST_BE_REAL_ARG[4]);
  require_real(b, keys::MUST_BE_REAL_ARG[3]);
  require_real(a, keys::MUST_BE_REAL_ARG[2]);
  const double mm = isInteger(m.rp) ? m.rp : std::floor(m.rp);
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[4];
  if (!isInteger(b.rp)) throw keys::MUST_BE_INTEGER_ARG[3];
  if (!isInteger(a.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  set_result(out, phypergeom_core(mm, n.rp, a.rp, a.rp + b.rp));
}

void plnorm_kernel(scalar_val& out, const scalar_val& x, const scalar_val& mu,
                   const scalar_val& sigma) {
  require_reals(x, mu, sigma);
  if (sigma.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  if (x.rp <= 0) return set_result(out, 0);
  const double z = (std::log(x.rp) - mu.rp) / sigma.rp;
  if (std::fabs(z) >= DBL_MAX_VALUE) throw keys::FLOATING_POINT_ERROR;
  set_result(out, std_normal_cdf(z));
}

void plogis_kernel(scalar_val& out, const scalar_val& x, const scalar_val& l, const scalar_val& s) {
  require_reals(x, l, s);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  const double t = -(x.rp - l.rp) / s.rp;
  if (t >= LOGIS_CUTOFF) return set_result(out, 0);
  set_result(out, 1 / (1 + std::exp(t)));
}

void pnbinom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& n,
                    const scalar_val& q) {
  require_reals(k, n, q);
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[2];
  if (n.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (q.rp <= 0 || q.rp > 1) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
  if (k.rp < 0) return set_result(out, 0);
  if (std::fabs(q.rp - 1) < EPS) return set_result(out, 1);
  if (std::fabs(k.rp) >= SQRT_DBL_MAX) throw keys::FLOATING_POINT_ERROR;
  set_result(out, pnbinom_core(k.rp, n.rp, q.rp));
}

void pnorm_kernel(scalar_val& out, const scalar_val& x, const scalar_val& mu,
                  const scalar_val& sigma) {
  require_reals(x, mu, sigma);
  if (sigma.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[3];
  set_result(out, std_normal_cdf((x.rp - mu.rp) / sigma.rp));
}

void ppois_kernel(scalar_val& out, const scalar_val& k, const scalar_val& lambda) {
  require_reals(k, lambda);
  if (lambda.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (k.rp < 0) return set_result(out, 0);
  if (k.rp == 0) return set_result(out, std::exp(-lambda.rp));
  set_result(out, ppois_core(k.rp, lambda.rp));
}

void pt_kernel(scalar_val& out, const scalar_val& x, const scalar_val& d) {
  require_reals(x, d);
  if (d.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  // In extended precision x^2 cannot overflow.
  const long double x2 = static_cast<long double>(x.rp) * x.rp;
  const double u = static_cast<double>(x2 / (x2 + d.rp));
  if (u != 0 && std::fabs(d.rp / 2) >= SQRT_DBL_MAX) throw keys::FLOATING_POINT_ERROR;
  if (x.rp > 0) return set_result(out, (1 + inc_beta(u, 0.5, d.rp / 2)) / 2);
  // Lower half: 1 - I(u, 1/2, d/2) = I(1 - u, d/2, 1/2), formed without the subtraction.
  set_result(out, inc_beta(static_cast<double>(d.rp / (x2 + d.rp)), d.rp / 2, 0.5) / 2);
}

void punif_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a, const scalar_val& b) {
  require_reals(x, a, b);
  if (!(a.rp < b.rp)) throw keys::ILLEGAL_INTERVAL;
  if (x.rp <= a.rp) return set_result(out, 0);
  if (x.rp >= b.rp) return set_result(out, 1);
  set_result(out, (x.rp - a.rp) / (b.rp - a.rp));
}

void pweibull_kernel(scalar_val& out, const scalar_val& x, const scalar_val& s) {
  require_reals(x, s);
  if (s.rp <= 0) throw keys::MUST_BE_POSITIVE_ARG[2];
  if (x.rp <= 0) return set_result(out, 0);
  if (std::fabs(x.rp) > 1 && s.rp > 307) throw keys::FLOATING_POINT_ERROR;
  set_result(out, -std::expm1(-std::pow(x.rp, s.rp)));
}
