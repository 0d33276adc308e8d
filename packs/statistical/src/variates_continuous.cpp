// Sampling algorithms of the continuous families and of those built on the gamma sampler.
//
// Intermediates are extended precision; a quantity "stored as a double" is rounded when it
// is formed, as the published sequences after Seed depend on it. The order of draws is part
// of each algorithm. Rejection loops are bounded (a parameter that the built-ins refuse could
// otherwise keep them going).
#include <cmath>

#include "statistical/random.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

using real = long double;

constexpr real K_RATIO = 1.7155277699214135L;  // sqrt(8 / e)
constexpr double PI = 3.141592653589793;
constexpr int MAX_TRIALS = 10'000'000;

double stored(real x) { return static_cast<double>(x); }

void count_trial(int& trials) {
  if (++trials > MAX_TRIALS) throw keys::NOT_CONVERGING;
}

// The product of k uniforms, stored as a double after each factor.
double uniform_product(int k) {
  double P = 1;
  for (int i = 0; i < k; ++i) P = stored(P * static_cast<real>(uniform_deviate()));
  return P;
}

}  // namespace

double normal_deviate() {
  for (int trials = 0;; count_trial(trials)) {
    const double u = uniform_deviate();
    const real v = uniform_deviate();
    const real x = (v - 0.5L) * K_RATIO / u;
    const real z = x * x * 0.25L;
    if (z <= 1 - static_cast<real>(u)) return stored(x);
    if (z <= -std::log(static_cast<real>(u))) return stored(x);
  }
}

double exp_deviate() { return stored(-std::log(static_cast<real>(uniform_deviate()))); }

double cauchy_deviate() { return std::tan((uniform_deviate() - 0.5) * PI); }

double logistic_deviate() {
  return stored(-std::log(1 / static_cast<real>(uniform_deviate()) - 1));
}

double weibull_deviate(double s) {
  return stored(std::pow(-std::log(static_cast<real>(uniform_deviate())), 1 / static_cast<real>(s)));
}

double geometric_deviate(double p) {
  const real u = uniform_deviate();
  return stored(std::ceil(std::log(u) / std::log(1 - static_cast<real>(p))) - 1);
}

double lognormal_deviate(double mu, double sigma) {
  return stored(std::exp(static_cast<real>(normal_deviate()) * sigma + mu));
}

double gamma_deviate(double a) {
  // Only whole and half-whole shapes up to 10 take the short ways below: a larger shape's count
  // is never needed (nor representable for a huge one).
  const double whole = std::floor(a) + 0.5;
  const int k = whole < 11 ? static_cast<int>(whole) : 11;
  const double d = a - k;
  if (d == 0 && k <= 10) return stored(-std::log(static_cast<real>(uniform_product(k))));
  if (d == 0.5 && k <= 5) {
    const double N = normal_deviate();
    const double P = uniform_product(k);
    return stored(static_cast<real>(N) * N * 0.5L - std::log(static_cast<real>(P)));
  }
  if (a > 1) {
    // Best's rejection method.
    const double b = a - 1;
    const double c = 3 * a - 0.75;
    for (int trials = 0;; count_trial(trials)) {
      const real u = uniform_deviate();
      const double v = stored((1 - u) * u);
      const double y = stored(std::sqrt(c / static_cast<real>(v)) * (u - 0.5L));
      const double x = stored(static_cast<real>(y) + b);
      if (x < 0) continue;
      const real w = uniform_deviate();
      const real z = w * w * v * v * v * 64;
      if (z <= 1 - 2 * static_cast<real>(y) * y / x) return x;
      if (std::log(z) <= 2 * (b * std::log(static_cast<real>(x) / b) - y)) return x;
    }
  }
  // Johnk's method for shapes below 1.
  double X = 0, Y = 0;
  for (int trials = 0;; count_trial(trials)) {
    X = stored(std::exp(std::log(static_cast<real>(uniform_deviate())) / a));
    Y = stored(std::exp(std::log(static_cast<real>(uniform_deviate())) / (1 - static_cast<real>(a))));
    if (static_cast<real>(X) + Y <= 1) break;
  }
  const real W = uniform_deviate();
  return stored(-std::log(W) * X / (static_cast<real>(X) + Y));
}

double chisq_deviate(double d) { return stored(2 * static_cast<real>(gamma_deviate(d * 0.5))); }

double beta_deviate(double a, double b) {
  const double x = gamma_deviate(a);
  const real y = gamma_deviate(b);
  return stored(x / (y + x));
}

double f_deviate(double d1, double d2) {
  const double g1 = stored(static_cast<real>(gamma_deviate(d1 * 0.5)) / d1);
  const real g2 = static_cast<real>(gamma_deviate(d2 * 0.5)) / d2;
  return stored(g1 / g2);
}

double t_deviate(double d) {
  const double B = beta_deviate(0.5, d * 0.5);
  const double sign = uniform_deviate() > 0.5 ? 1 : -1;
  return stored(sign * std::sqrt(d * static_cast<real>(B) / (1 - static_cast<real>(B))));
}

double nbinom_deviate(double n, double p) {
  return poisson_deviate(stored(static_cast<real>(gamma_deviate(n)) * (1 / static_cast<real>(p) - 1)));
}

}  // namespace statistical
