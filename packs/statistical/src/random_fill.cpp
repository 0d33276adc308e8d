// The batch routine behind the random-sample built-ins, and the hypergeometric sampler.
#include <cmath>

#include "statistical/random.h"
#include "statistical_values.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

// Elements examined by the parameter tests: none for a length of 0.
bool all_positive(const double* p, int len) {
  for (int i = 0; i < len; ++i)
    if (!(p[i] > 0)) return false;
  return true;
}

// Positive whole numbers: the key of the last offending element, or null.
const char* whole_positive_key(const double* p, int len) {
  const char* key = nullptr;
  for (int i = 0; i < len; ++i) {
    if (!(p[i] > 0)) {
      key = keys::MUST_BE_POSITIVE;
    } else if (std::floor(p[i] + 0.5) != p[i]) {
      key = keys::MUST_BE_INTEGER;
    }
  }
  return key;
}

bool all_within(const double* p, int len, bool closed) {
  for (int i = 0; i < len; ++i) {
    const bool inside = closed ? p[i] >= 0 && p[i] <= 1 : p[i] > 0 && p[i] < 1;
    if (!inside) return false;
  }
  return true;
}

bool all_finite(const double* p, int len) {
  for (int i = 0; i < len; ++i)
    if (!std::isfinite(p[i])) return false;
  return true;
}

const char* validate(int code, int n, const double* p1, int len1, const double* p2, int len2) {
  // No distribution has an infinite parameter; a deviate's whole-number steps could not count it.
  if (!all_finite(p1, len1) || !all_finite(p2, len2)) return keys::OUT_OF_RANGE;
  switch (code) {
    case BETA:
    case F_DIST:
    case WEIBULL:
      if (!all_positive(p1, len1) || !all_positive(p2, len2)) return keys::MUST_BE_POSITIVE;
      return nullptr;
    case CAUCHY:
    case LOGNORMAL:
    case LOGISTIC:
    case NORMAL:
      return all_positive(p2, len2) ? nullptr : keys::MUST_BE_POSITIVE;
    case CHISQ:
    case EXPONENTIAL:
    case GAMMA:
    case STUDENT_T:
    case POISSON:
      return all_positive(p1, len1) ? nullptr : keys::MUST_BE_POSITIVE;
    case UNIFORM:
      if (len2 == 1) {
        for (int i = 0; i < len1; ++i)
          if (!(p1[i] < p2[0])) return keys::ILLEGAL_INTERVAL;
      } else if (len1 == 1) {
        for (int i = 0; i < len2; ++i)
          if (!(p1[0] < p2[i])) return keys::ILLEGAL_INTERVAL;
      } else if (len1 > 0 && len2 > 0) {
        for (int i = 0; i < n; ++i)
          if (!(p1[i % len1] < p2[i % len2])) return keys::ILLEGAL_INTERVAL;
      }
      return nullptr;
    case BINOMIAL:
    case NEGATIVE_BINOMIAL:
      if (const char* key = whole_positive_key(p1, len1)) return key;
      return all_within(p2, len2, code == BINOMIAL) ? nullptr : keys::OUT_OF_RANGE;
    case GEOMETRIC:
      return all_within(p1, len1, false) ? nullptr : keys::OUT_OF_RANGE;
    default:
      return keys::UNKNOWN_PROBABILITY_DISTRIBUTION;
  }
}

double one_value(int code, double a, double b) {
  switch (code) {
    case BETA: return beta_deviate(a, b);
    case CAUCHY: return cauchy_deviate() * b + a;
    case CHISQ: return chisq_deviate(a);
    case EXPONENTIAL: return exp_deviate() / a;
    case F_DIST: return f_deviate(a, b);
    case GAMMA: return gamma_deviate(a);
    case LOGNORMAL: return lognormal_deviate(a, b);
    case LOGISTIC: return logistic_deviate() * b + a;
    case NORMAL: return normal_deviate() * b + a;
    case STUDENT_T: return t_deviate(a);
    case UNIFORM: return a + uniform_deviate() * (b - a);
    case POISSON: return poisson_deviate(a);
    case BINOMIAL: return binomial_deviate(a, b);
    case GEOMETRIC: return geometric_deviate(a);
    case NEGATIVE_BINOMIAL: return nbinom_deviate(a, b);
    default: return weibull_deviate(a) * b;  // WEIBULL
  }
}

}  // namespace

const char* random_fill(XfnCallContext* ctx, int code, double* out, int n, const double* p1,
                        int len1, const double* p2, int len2) {
  if (const char* key = validate(code, n, p1, len1, p2, len2)) return key;
  for (int i = 0; i < n; ++i) {
    const double a = len1 > 0 ? p1[i % len1] : p1[0];
    const double b = p2 == nullptr ? 0 : len2 > 0 ? p2[i % len2] : p2[0];
    out[i] = one_value(code, a, b);
    if (stop_requested(ctx)) return keys::INTERRUPTED;
  }
  return nullptr;
}

int hypergeom_fill(double* out, int count, double a, double total, double drawn) {
  const double A = std::floor(a + 0.5);
  const double N = std::floor(total + 0.5);
  const double n = std::floor(drawn + 0.5);
  if (N < 0 || n < 0 || n > N || A < 0 || A > N) return -1;
  for (int i = 0; i < count; ++i) {
    double r = A, t = N, o = n;
    while (o > 0 && r > 0) {
      const double U = uniform_deviate();
      if (U * t <= r) r -= 1;
      t -= 1;
      o -= 1;
    }
    out[i] = A - r;
  }
  return 0;
}

}  // namespace statistical
