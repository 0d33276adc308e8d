// The density kernels. Each checks that its arguments are real (in argument order), then its
// parameters, and evaluates in extended precision (differences and quotients of the arguments
// too), so far tails underflow to 0 rather than overflowing on the way.
#include <cmath>

#include "distribution_frame.h"
#include "statistical/densities.h"
#include "statistical/distribution_core.h"
#include "valueops/constructors.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

const double LN_1E307 = std::log(1e307);
const double SQRT_1E307 = std::sqrt(1e307);
constexpr double PI = 3.141592653589793;
constexpr real LN2 = 0.693147180559945309417232121458176568L;

real lg(real x) { return log_gamma_extended(x); }

// Whole within the integer test's tolerance (and inside the integer range).
bool whole(double k) { return isInteger(k) == 1; }
// Whole to the last bit of k.
bool exactly_whole(double k) { return std::fabs(k - std::floor(k + 0.5)) <= std::fabs(k) * EPS; }

void real_args(const scalar_val& a, const scalar_val& b) {
  require_real(a, "1.must be real");
  require_real(b, "2.must be real");
}
void real_args(const scalar_val& a, const scalar_val& b, const scalar_val& c) {
  real_args(a, b);
  require_real(c, "3.must be real");
}
void positive(double v, const char* key) {
  if (!(v > 0)) throw key;
}

// A NaN density comes only from a NaN argument: it is a floating-point error, as elsewhere.
void put(scalar_val& out, real v) {
  if (std::isnan(v)) throw keys::FLOATING_POINT_ERROR;
  set_result(out, static_cast<double>(v));
}

}  // namespace
}  // namespace statistical

using namespace statistical;

void dnorm_kernel(scalar_val& out, const scalar_val& x, const scalar_val& m, const scalar_val& s) {
  real_args(x, m, s);
  positive(s.rp, "3.must be positive");
  const real z = (static_cast<real>(x.rp) - m.rp) / s.rp;
  if (std::fabs(2 * z) >= LN_1E307) return set_result(out, 0);
  put(out, std::exp(-z * z / 2) * 0.39894228040143265L / s.rp);
}

void dbeta_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a, const scalar_val& b) {
  real_args(x, a, b);
  positive(a.rp, "2.must be positive");
  positive(b.rp, "3.must be positive");
  if (!(x.rp > 0 && x.rp < 1) || a.rp > 1e140 || b.rp > 1e140) return set_result(out, 0);
  const real s1 = a.rp, s2 = b.rp;
  put(out, std::exp(lg(s1 + s2) - lg(s1) - lg(s2) + (s2 - 1) * std::log1p(-static_cast<real>(x.rp)) +
                    (s1 - 1) * std::log(static_cast<real>(x.rp))));
}

void dbinom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& n, const scalar_val& p) {
  real_args(k, n, p);
  if (!whole(k.rp)) return set_result(out, 0);
  if (!whole(n.rp)) throw "2.must be integer";
  positive(n.rp, "2.must be positive");
  if (!(p.rp >= 0 && p.rp <= 1)) throw "3.invalid probability value";
  if (k.rp < 0 || k.rp > n.rp || !exactly_whole(k.rp)) return set_result(out, 0);
  if (p.rp == 1) return set_result(out, k.rp == n.rp ? 1 : 0);
  if (p.rp == 0) return set_result(out, k.rp == 0 ? 1 : 0);
  const real K = k.rp, N = n.rp;
  put(out, std::exp(lg(N + 1) - lg(K + 1) - lg(N - K + 1) + (N - K) * std::log1p(-static_cast<real>(p.rp)) +
                    K * std::log(static_cast<real>(p.rp))));
}

void dcauchy_kernel(scalar_val& out, const scalar_val& x, const scalar_val& l, const scalar_val& s) {
  real_args(x, l, s);
  positive(s.rp, "3.must be positive");
  const real z = (static_cast<real>(x.rp) - l.rp) / s.rp;
  if (2 * std::fabs(z) >= SQRT_1E307) return set_result(out, 0);
  put(out, 1 / ((z * z + 1) * PI) / s.rp);
}

void dchisq_kernel(scalar_val& out, const scalar_val& x, const scalar_val& d) {
  real_args(x, d);
  positive(d.rp, "2.must be positive");
  if (!(x.rp > 0) || d.rp > 1e140) return set_result(out, 0);
  const real h = static_cast<real>(d.rp) / 2;
  put(out, std::exp((h - 1) * std::log(static_cast<real>(x.rp) / 2) - static_cast<real>(x.rp) / 2 - lg(h) - LN2));
}

void dexp_kernel(scalar_val& out, const scalar_val& x, const scalar_val& r) {
  real_args(x, r);
  positive(r.rp, "2.must be positive");
  if (!(x.rp > 0)) return set_result(out, 0);
  put(out, r.rp * std::exp(-static_cast<real>(r.rp) * x.rp));
}

void dF_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a, const scalar_val& b) {
  real_args(x, a, b);
  positive(a.rp, "2.must be positive");
  positive(b.rp, "3.must be positive");
  if (!(x.rp > 0) || a.rp > 1e80 || b.rp > 1e80) return set_result(out, 0);
  const real d1 = a.rp, d2 = b.rp, X = x.rp;
  put(out, std::exp(lg((d1 + d2) / 2) + (d1 / 2) * std::log(d1 / d2) + (d1 / 2 - 1) * std::log(X) -
                    lg(d1 / 2) - lg(d2 / 2) - ((d1 + d2) / 2) * std::log1p(X * d1 / d2)));
}

void dgamma_kernel(scalar_val& out, const scalar_val& x, const scalar_val& s) {
  real_args(x, s);
  positive(s.rp, "2.must be positive");
  if (!(x.rp > 0) || s.rp > 1e140) return set_result(out, 0);
  const real S = s.rp, X = x.rp;
  put(out, std::exp((S - 1) * std::log(X) - X - lg(S)));
}

void dgeom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& p) {
  real_args(k, p);
  if (!(p.rp > 0 && p.rp <= 1)) throw "2.invalid probability value";
  if (!whole(k.rp) || k.rp < 0 || !exactly_whole(k.rp)) return set_result(out, 0);
  if (p.rp == 1) return set_result(out, k.rp == 0 ? 1 : 0);
  put(out, p.rp * std::exp(static_cast<real>(k.rp) * std::log1p(-static_cast<real>(p.rp))));
}

void dlnorm_kernel(scalar_val& out, const scalar_val& x, const scalar_val& m, const scalar_val& s) {
  require_real(x, "1.must be real");
  if (x.rp <= 0) return set_result(out, 0);
  require_real(m, "2.must be real");
  require_real(s, "3.must be real");
  positive(s.rp, "3.must be positive");
  const real z = (std::log(static_cast<real>(x.rp)) - m.rp) / s.rp;
  put(out, std::exp(-z * z / 2) / (static_cast<real>(x.rp) * s.rp * 2.5066282746310007L));
}

void dlogis_kernel(scalar_val& out, const scalar_val& x, const scalar_val& l, const scalar_val& s) {
  real_args(x, l, s);
  positive(s.rp, "3.must be positive");
  // The density is symmetric in z: on -|z| the exponential cannot overflow.
  const real e = std::exp(-std::fabs((static_cast<real>(x.rp) - l.rp) / s.rp));
  put(out, e / ((e + 1) * (e + 1)) / s.rp);
}

void dnbinom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& n, const scalar_val& p) {
  real_args(k, n, p);
  if (!whole(k.rp)) return set_result(out, 0);
  if (!whole(n.rp)) throw "2.must be integer";
  positive(n.rp, "2.must be positive");
  if (!(p.rp > 0 && p.rp <= 1)) throw "3.invalid probability value";
  if (std::fabs(p.rp - 1) <= EPS) return set_result(out, k.rp == 0 ? 1 : 0);
  if (k.rp < 0 || !exactly_whole(k.rp)) return set_result(out, 0);
  const real K = k.rp, N = n.rp;
  put(out, std::exp(lg(N + K) - lg(K + 1) - lg(N) + K * std::log1p(-static_cast<real>(p.rp)) +
                    N * std::log(static_cast<real>(p.rp))));
}

void dpois_kernel(scalar_val& out, const scalar_val& k, const scalar_val& l) {
  real_args(k, l);
  positive(l.rp, "2.must be positive");
  if (!(k.rp >= 0) || !exactly_whole(k.rp) || k.rp > 1e140) return set_result(out, 0);
  const real K = k.rp, L = l.rp;
  put(out, std::exp(K * std::log(L) - L - lg(K + 1)));
}

void dt_kernel(scalar_val& out, const scalar_val& x, const scalar_val& d) {
  real_args(x, d);
  positive(d.rp, "2.must be positive");
  const real D = d.rp, X = x.rp;
  put(out, std::exp(lg((D + 1) / 2) - ((D + 1) / 2) * std::log1p(X * X / D) - lg(D / 2) -
                    std::log(D * PI) / 2));
}

void dunif_kernel(scalar_val& out, const scalar_val& x, const scalar_val& a, const scalar_val& b) {
  real_args(x, a, b);
  if (!(a.rp < b.rp)) throw keys::ILLEGAL_INTERVAL;
  set_result(out, a.rp <= x.rp && x.rp <= b.rp ? 1 / (b.rp - a.rp) : 0);
}

void dweibull_kernel(scalar_val& out, const scalar_val& x, const scalar_val& s) {
  real_args(x, s);
  positive(s.rp, "2.must be positive");
  if (!(x.rp > 0)) return set_result(out, 0);
  // Once x^s is beyond the exponential's range, exp(-x^s) and the density are 0.
  const real lx = s.rp * std::log(static_cast<real>(x.rp));
  if (lx > 700) return set_result(out, 0);
  const real t = std::exp(lx);
  put(out, s.rp * t * std::exp(-t) / x.rp);
}

void dhypergeom_kernel(scalar_val& out, const scalar_val& k, const scalar_val& a,
                       const scalar_val& b, const scalar_val& n) {
  real_args(k, a, b);
  require_real(n, "4.must be real");
  if (!whole(k.rp)) return set_result(out, 0);
  if (!whole(a.rp)) throw "2.must be integer";
  if (!whole(b.rp)) throw "3.must be integer";
  if (!whole(n.rp)) throw "4.must be integer";
  set_result(out, hypergeom_probability(k.rp, n.rp, a.rp, a.rp + b.rp, 1));
}
