// Inverses of the normal distribution and of the incomplete beta and gamma functions.
//
// The normal and beta inverses share one scheme: step from a start value until the target
// probability is bracketed, bisect five times, then close in by false position. Two
// refinements keep the far lower tail accurate: the closeness test on the probability is
// relative for p below 1/2 (an absolute test accepts any point once p is below it), and the
// false-position stage halves the weight of an end that stays put twice in a row (the
// Illinois rule), so that a bracket with one far end still shrinks.
#include <cmath>

#include "statistical/distribution_core.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double DBL_MIN_NORMAL = 2.2250738585072014e-308;
constexpr double LOG_DBL_MIN_NORMAL = -708.3964185322641;
// Probabilities below this are inverted in logarithms.
constexpr double LOWER_TAIL = 0.01;
constexpr int MAX_BRACKET_STEPS = 1'000'000;

// The tolerance on |F(x) - p|: absolute (tol) from p = 1/2 up, relative below.
double probability_tolerance(double p, double tol) { return p < 0.5 ? tol * 2 * p : tol; }

struct Scheme {
  double step;
  bool unit_interval;  // bracket limited to [0, 1]
  int bisections;
  int false_position_steps;
  double last_tolerance;
};

template <class Cdf>
double bracket_invert(Cdf F, double p, double x0, const Scheme& s) {
  double lo = x0, hi = x0;
  const double f0 = F(x0);
  double flo = f0, fhi = f0;
  if (f0 == p) return x0;
  int guard = 0;
  if (f0 < p) {
    for (;;) {
      if (++guard > MAX_BRACKET_STEPS) throw keys::NOT_CONVERGING;
      hi += s.step;
      if (s.unit_interval && hi >= 1) {
        hi = 1;
        fhi = 1;
        break;
      }
      fhi = F(hi);
      if (fhi == p) return hi;
      if (fhi > p) break;
    }
  } else {
    for (;;) {
      if (++guard > MAX_BRACKET_STEPS) throw keys::NOT_CONVERGING;
      lo -= s.step;
      if (s.unit_interval && lo <= 0) {
        lo = 0;
        flo = 0;
        break;
      }
      flo = F(lo);
      if (flo == p) return lo;
      if (flo < p) break;
    }
  }
  const double bisect_tol = probability_tolerance(p, EPS);
  for (int i = 0; i < s.bisections; ++i) {
    const double mid = (lo + hi) / 2;
    const double fmid = F(mid);
    if (std::fabs(hi - lo) < EPS * mid || std::fabs(fmid - p) < bisect_tol) return mid;
    if (fmid < p) {
      lo = mid;
      flo = fmid;
    } else {
      hi = mid;
      fhi = fmid;
    }
  }
  const double tol = probability_tolerance(p, s.last_tolerance);
  // Residuals F - p of the two ends; an end kept twice in a row has its residual halved.
  double rlo = flo - p, rhi = fhi - p;
  int kept = 0;  // -1: lo replaced last, +1: hi replaced last
  double x = lo;
  for (int i = 0; i < s.false_position_steps; ++i) {
    x = lo - rlo * (hi - lo) / (rhi - rlo);
    const double fx = F(x);
    if (std::fabs(hi - lo) < s.last_tolerance * x || std::fabs(fx - p) < tol) return x;
    if (fx < p) {
      lo = x;
      rlo = fx - p;
      if (kept == -1) rhi /= 2;
      kept = -1;
    } else {
      hi = x;
      rhi = fx - p;
      if (kept == 1) rlo /= 2;
      kept = 1;
    }
  }
  return x;
}

// Illinois steps on [lo, hi] with g(lo) <= 0 <= g(hi) for a g rising in u = ln x, every eighth
// (and any step from an infinite end) a bisection, until e^lo and e^hi are neighbouring
// doubles; the end whose |g| is smaller.
template <class G>
long double log_root(G g, long double lo, long double glo, long double hi, long double ghi) {
  auto at = [](long double u) { return static_cast<double>(std::exp(u)); };
  int kept = 0;
  for (int i = 0; i < 400 && glo != 0 && ghi != 0; ++i) {
    if (std::nextafter(at(lo), HUGE_VAL) >= at(hi)) break;
    const bool finite = std::isfinite(static_cast<double>(glo)) && std::isfinite(static_cast<double>(ghi));
    long double u = (!finite || i % 8 == 7) ? (lo + hi) / 2 : lo - glo * (hi - lo) / (ghi - glo);
    if (!(u > lo && u < hi)) u = (lo + hi) / 2;
    const long double gu = g(u);
    if (gu <= 0) {
      lo = u;
      glo = gu;
      if (kept == -1) ghi /= 2;
      kept = -1;
    } else {
      hi = u;
      ghi = gu;
      if (kept == 1) glo /= 2;
      kept = 1;
    }
  }
  // (glo and ghi may have been halved.)
  return std::fabs(g(lo)) <= std::fabs(g(hi)) ? lo : hi;
}

}  // namespace

double std_normal_quantile_start(double p) {
  if (p == 0.5) return 0;
  const double q = p < 0.5 ? p : 1 - p;
  const double t = std::sqrt(-2 * std::log(q));
  const double u = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                           (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
  return p < 0.5 ? -u : u;
}

double std_normal_quantile(double p) {
  if (p == 0.5) return 0;
  // Above 1/2 the distribution function near 1 keeps only the digits of 1 - p that survive
  // the subtraction from 1; 1 - p itself is exact there, so the upper half is the mirror of
  // the lower, where the test on the probability is relative.
  if (p > 0.5) return -std_normal_quantile(1 - p);
  return bracket_invert(std_normal_cdf, p, std_normal_quantile_start(p),
                        Scheme{0.001, false, 5, 20, EPS});
}

double inc_beta_inverse_start(double p, double a, double b) {
  const double s = a + b;
  const double m = a / s;
  const double sigma = std::sqrt(a * b / (s * s * (s + 1)));
  return dmax(0, dmin(1, std_normal_quantile_start(p) * sigma + m));
}

double inc_beta_inverse_tail(double p, double a, double b, double* log_x) {
  const long double lp = std::log(static_cast<long double>(p));
  const long double lb = log_gamma_extended(a) + log_gamma_extended(b) -
                         log_gamma_extended(static_cast<long double>(a) + b);
  // I_x(a, b) = x^a / (a B(a, b)) (1 + O(x)): the whole function below the normal range.
  const long double u0 = (lp + std::log(static_cast<long double>(a)) + lb) / a;
  if (log_x) *log_x = static_cast<double>(u0);
  if (u0 < LOG_DBL_MIN_NORMAL) return 0;
  // g(u) = ln I_x(a, b) - ln p at the double x nearest e^u; it rises with u, nearly a straight
  // line of slope a in the tail. Extended precision keeps the residual's relative digits.
  auto at = [](long double u) { return static_cast<double>(std::exp(u)); };
  auto g = [&](long double u) { return log_inc_beta(at(u), a, b) - lp; };
  long double lo = u0 < 0 ? u0 : -EPS, hi = lo;
  long double glo = g(lo), ghi = glo;
  for (long double step = 1; glo > 0; step *= 2) {
    hi = lo;
    ghi = glo;
    lo -= step;
    if (lo < LOG_DBL_MIN_NORMAL) {
      lo = LOG_DBL_MIN_NORMAL;
      glo = g(lo);
      // Below the normal range after all.
      if (glo > 0) return 0;
      break;
    }
    glo = g(lo);
  }
  for (long double step = 1; ghi < 0; step *= 2) {
    lo = hi;
    glo = ghi;
    hi = hi + step < 0 ? hi + step : 0;
    ghi = hi == 0 ? -lp : g(hi);
  }
  const long double u = log_root(g, lo, glo, hi, ghi);
  if (log_x) *log_x = static_cast<double>(u);
  return at(u);
}

double inc_beta_inverse(double p, double a, double b) {
  if (p == 0 || p == 1) return p;
  // The lower tail in logarithms: the stepped bracket of the scheme cannot resolve a point
  // many orders of magnitude below its start.
  if (p < LOWER_TAIL) {
    double log_x = 0;
    const double x = inc_beta_inverse_tail(p, a, b, &log_x);
    return x != 0 ? x : std::exp(log_x);  // below the normal range: subnormal or 0
  }
  // The upper tail as the lower one of the mirrored function: 1 - x = B^-1(1 - p, b, a), with
  // 1 - p exact; near 1 the function itself keeps only the digits of 1 - p that 1 has room for.
  if (p > 1 - LOWER_TAIL) return 1 - inc_beta_inverse_tail(1 - p, b, a);
  return bracket_invert([a, b](double x) { return inc_beta(x, a, b); }, p,
                        inc_beta_inverse_start(p, a, b), Scheme{0.05, true, 5, 200, EPS2});
}

namespace {

// x with P(a, x) = p (upper: Q(a, x) = 1 - p, 1 - p exact) far in one tail: Illinois steps on
// the logarithm of that tail over ln x, every eighth a bisection, until the ends are
// neighbouring doubles. Newton's steps on p - P(a, x) cannot resolve a tail that is many
// orders of magnitude below 1, nor P near 1.
double gamma_tail_inverse(double p, double a, bool upper) {
  const long double target = std::log(static_cast<long double>(upper ? 1 - p : p));
  auto at = [](long double u) { return static_cast<double>(std::exp(u)); };
  // Rises with u; +-infinity where the tail is below the double range.
  auto g = [&](long double u) -> long double {
    const double x = at(u);
    const double t = upper ? inc_gamma_upper(x, a) : inc_gamma(x, a);
    if (!(t > 0)) return upper ? HUGE_VALL : -HUGE_VALL;
    const long double d = std::log(static_cast<long double>(t)) - target;
    return upper ? -d : d;
  };
  long double lo = upper ? std::log(static_cast<long double>(a) + 1)
                         : (target + log_gamma_extended(static_cast<long double>(a) + 1)) / a;
  if (lo > 700) lo = 700;
  long double glo = g(lo), hi = lo, ghi = glo;
  for (long double step = 1; glo > 0; step *= 2) {
    hi = lo;
    ghi = glo;
    lo -= step;
    if (lo < LOG_DBL_MIN_NORMAL) return 0;
    glo = g(lo);
  }
  for (long double step = 1; ghi < 0; step *= 2) {
    lo = hi;
    glo = ghi;
    hi += step;
    if (hi > 709) throw keys::OVERFLOW;
    ghi = g(hi);
  }
  return at(log_root(g, lo, glo, hi, ghi));
}

// At most 50 safeguarded Newton steps on P(a, x) = p from x.
double gamma_newton(double p, double a, double x) {
  const double tol = probability_tolerance(p, EPS);
  double step = 0, previous_step = 0, previous_error = 0;
  const double lg = log_gamma(a);
  for (int i = 0; i < 50; ++i) {
    const double e = p - inc_gamma(x, a);
    if (std::fabs(e) <= tol) break;
    const double sign = e < 0 ? -1 : 1;
    if (i > 0 && std::fabs(e) >= previous_error) {
      step = -step / 2;
    } else {
      step = sign * std::exp(std::log(std::fabs(e)) - (a - 1) * std::log(x) + x + lg);
      if (-step > x) step = -0.9 * x;
      if (sign * step < 0) step = sign * previous_step / 2;
    }
    previous_step = std::fabs(step);
    previous_error = std::fabs(e);
    x = dmax(x + step, DBL_MIN_NORMAL);
    if (std::fabs(step) <= EPS * x) break;
  }
  return x;
}

}  // namespace

double inc_gamma_inverse(double p, double a) {
  if (p == 0) return 0;
  // P(a, x) = x^a / Gamma(a + 1) (1 + O(x)): where that puts x below the normal range it is
  // the whole function, and the quantile is that subnormal number or 0 (the iteration would
  // stop at the smallest normal number).
  if (p < LOWER_TAIL) {
    const long double u0 = (std::log(static_cast<long double>(p)) +
                            log_gamma_extended(static_cast<long double>(a) + 1)) / a;
    if (u0 < LOG_DBL_MIN_NORMAL) return static_cast<double>(std::exp(u0));
  }
  if (a != 1 && (p < LOWER_TAIL || p > 1 - LOWER_TAIL)) return gamma_tail_inverse(p, a, p > 0.5);
  const double z = std_normal_quantile(p);
  double x;
  if (a < 0.5) {
    const double c = 1 / (9 * a);
    const double w = 1 - c + z * std::sqrt(c);
    x = 2 * a * w * w * w;
    if (x <= 0) x = std::pow(p, 1 / a);
    if (x <= 0) x = 1e-4;
    return gamma_newton(p, a, x);
  }
  if (a == 0.5) {
    const double y = std_normal_quantile((1 - p) / 2);
    x = y * y / 2;
    // (1 - p) / 2 keeps only the leading digits of a small p; polish from there.
    return p < 0.5 ? gamma_newton(p, a, x) : x;
  }
  if (a == 1) return -std::log1p(-p);
  const double c = 1 / (2 * a);
  const double w = z * std::sqrt(c);
  const double w2 = w * w, w3 = w2 * w, w4 = w3 * w, w5 = w4 * w;
  const double A = 0.01264616 - 0.01425296 * w;
  const double B = -0.02304527 - 0.01091214 * w + 0.01400483 * w2 - 0.00588609 * w3;
  const double C = -0.2222222 + 0.02618914 * w + 0.01316872 * w2 - 0.009699681 * w3 +
                   0.003135411 * w4 - 0.0002728484 * w5;
  const double D = -0.008729713 + 0.003292181 * w - 0.0007274761 * w2 + 0.00003483789 * w3 +
                   0.00005406674 * w4;
  const double t = 1 + w * (0.4714045 + w2 * D) + c * (C + c * (B + c * A));
  x = a * t * t * t;
  // The expansion is good to about 1e-7 in the middle and loses digits quickly beyond the 1%
  // tails (five are left at p = 1e-10, shape 50): it is always polished.
  return gamma_newton(p, a, x);
}

}  // namespace statistical
