// The random-sample built-ins: a column of m deviates of one family. The value form tests
// that every argument is a number; the worker records the call context, tests the arguments
// in the member's order and has random_fill fill the column.
#include <cmath>
#include <utility>

#include "statistical/distribution_core.h"
#include "statistical/random.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace statistical {
namespace {

// Keys naming argument 1..4 ("N." prefix: the frame turns it into the argument number).
constexpr const char* REAL_AT[] = {"", keys::MUST_BE_REAL_ARG[1], keys::MUST_BE_REAL_ARG[2], keys::MUST_BE_REAL_ARG[3],
                                   keys::MUST_BE_REAL_ARG[4]};
constexpr const char* POSITIVE_AT[] = {"", keys::MUST_BE_POSITIVE_ARG[1], keys::MUST_BE_POSITIVE_ARG[2],
                                       keys::MUST_BE_POSITIVE_ARG[3]};
constexpr const char* INTEGER_AT[] = {"", keys::MUST_BE_INTEGER_ARG[1], keys::MUST_BE_INTEGER_ARG[2]};
constexpr const char* TOO_LARGE_AT[] = {"", keys::INTEGER_TOO_LARGE_ARG[1], keys::INTEGER_TOO_LARGE_ARG[2]};
constexpr const char* TOO_SMALL_AT[] = {"", keys::INTEGER_TOO_SMALL_ARG[1], keys::INTEGER_TOO_SMALL_ARG[2]};

void real_at(const aComplex* z, int k) {
  if (z->data.ip != 0) throw REAL_AT[k];
}
void positive_at(const aComplex* z, int k) {
  if (!(z->data.rp > 0)) throw POSITIVE_AT[k];
}
void positive_real_at(const aComplex* z, int k) {
  real_at(z, k);
  positive_at(z, k);
}
void whole_at(XfnCallContext* ctx, aComplex* z, int k) {
  if (!isInteger(ctx, z)) throw INTEGER_AT[k];
}
void m_tests(XfnCallContext* ctx, aComplex* m) {
  whole_at(ctx, m, 1);
  positive_at(m, 1);
}

// The count a whole-number argument stands for (it may lie within 1e-10 below the number).
int count_of(const aComplex* m) { return static_cast<int>(std::floor(m->data.rp + 0.1)); }

// The four-way key of a count that fails the integer test.
void whole_four_way(XfnCallContext* ctx, aComplex* z, int k) {
  if (isInteger(ctx, z)) return;
  const double x = z->data.rp;
  if (std::fabs(x - std::floor(x + 0.1)) > 1e-10) throw INTEGER_AT[k];
  if (x > 2147483647.0) throw TOO_LARGE_AT[k];
  if (x >= -2147483648.0) throw INTEGER_AT[k];
  throw TOO_SMALL_AT[k];
}

// The value form: every argument a number ("non-scalar value" at the first that is not).
// The worker takes the arguments as numbers, in the order listed.
template <size_t N, class Worker>
Anyval* sample_entry(XfnCallContext* ctx, const std::pair<Anyval*, int> (&args)[N], Worker worker) {
  return entry(ctx, [&]() -> Anyval* {
    for (const auto& [v, pos] : args)
      if (kind_of(v) != Num) return value_of(mkError(ctx, keys::NON_SCALAR_VALUE, pos, 0));
    CallContextScope scope(ctx);
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return worker(as<aComplex>(args[I].first)...);
    }(std::make_index_sequence<N>{});
  });
}

// Allocates the column and fills it; an error of random_fill discards it.
Anyval* fill_column(XfnCallContext* ctx, int code, aComplex* m, double p1, double p2,
                    int len2 = 1) {
  const int count = count_of(m);
  aMatrix* result = new_real_matrix(ctx, count);
  const double a[1] = {p1};
  const double b[1] = {p2};
  if (const char* key = random_fill(ctx, code, result->data.rvp, count, a, 1, b, len2))
    return value_of(mkError(ctx, key, 0, 0));
  return value_of(result);
}

// The members whose tests are "m tests, then real and positive parameters".
Anyval* two_parameter_member(XfnCallContext* ctx, int code, Anyval* m, Anyval* a, Anyval* b,
                             bool a_positive) {
  return sample_entry(ctx, {{m, 1}, {a, 2}, {b, 3}}, [&](aComplex* cm, aComplex* ca, aComplex* cb) -> Anyval* {
    m_tests(ctx, cm);
    real_at(ca, 2);
    if (std::isnan(ca->data.rp)) throw keys::FLOATING_POINT_ERROR;
    if (a_positive) positive_at(ca, 2);
    positive_real_at(cb, 3);
    return fill_column(ctx, code, cm, ca->data.rp, cb->data.rp);
  });
}

Anyval* one_parameter_member(XfnCallContext* ctx, int code, Anyval* m, Anyval* a,
                             double half_limit_check) {
  return sample_entry(ctx, {{m, 1}, {a, 2}}, [&](aComplex* cm, aComplex* ca) -> Anyval* {
    m_tests(ctx, cm);
    positive_real_at(ca, 2);
    if (half_limit_check > 0 && !(ca->data.rp * 0.5 <= half_limit_check)) throw keys::FLOATING_POINT_ERROR;
    return fill_column(ctx, code, cm, ca->data.rp, 0);
  });
}

constexpr double INT_MAX_D = 2147483647.0;

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* rnorm(XfnCallContext* ctx, Anyval* m, Anyval* mu, Anyval* sigma) {
  return two_parameter_member(ctx, NORMAL, m, mu, sigma, false);
}
Anyval* rcauchy(XfnCallContext* ctx, Anyval* m, Anyval* l, Anyval* s) {
  return two_parameter_member(ctx, CAUCHY, m, l, s, false);
}
Anyval* rlnorm(XfnCallContext* ctx, Anyval* m, Anyval* mu, Anyval* sigma) {
  return two_parameter_member(ctx, LOGNORMAL, m, mu, sigma, false);
}
Anyval* rlogis(XfnCallContext* ctx, Anyval* m, Anyval* l, Anyval* s) {
  return two_parameter_member(ctx, LOGISTIC, m, l, s, false);
}
Anyval* rF(XfnCallContext* ctx, Anyval* m, Anyval* d1, Anyval* d2) {
  return two_parameter_member(ctx, F_DIST, m, d1, d2, true);
}

Anyval* rexp(XfnCallContext* ctx, Anyval* m, Anyval* r) {
  return one_parameter_member(ctx, EXPONENTIAL, m, r, 0);
}
Anyval* rpois(XfnCallContext* ctx, Anyval* m, Anyval* lambda) {
  return one_parameter_member(ctx, POISSON, m, lambda, 0);
}
Anyval* rchisq(XfnCallContext* ctx, Anyval* m, Anyval* d) {
  return one_parameter_member(ctx, CHISQ, m, d, INT_MAX_D);
}
Anyval* rgamma(XfnCallContext* ctx, Anyval* m, Anyval* s) {
  return one_parameter_member(ctx, GAMMA, m, s, INT_MAX_D);
}

Anyval* rbeta(XfnCallContext* ctx, Anyval* m, Anyval* s1, Anyval* s2) {
  return sample_entry(ctx, {{m, 1}, {s1, 2}, {s2, 3}}, [&](aComplex* cm, aComplex* a, aComplex* b) -> Anyval* {
    whole_at(ctx, cm, 1);
    real_at(a, 2);
    real_at(b, 3);
    positive_at(a, 2);
    positive_at(cm, 1);
    positive_at(b, 3);
    return fill_column(ctx, BETA, cm, a->data.rp, b->data.rp);
  });
}

Anyval* rbinom(XfnCallContext* ctx, Anyval* m, Anyval* n, Anyval* p) {
  return sample_entry(ctx, {{m, 1}, {n, 2}, {p, 3}}, [&](aComplex* cm, aComplex* cn, aComplex* cp) -> Anyval* {
    m_tests(ctx, cm);
    whole_at(ctx, cn, 2);
    positive_at(cn, 2);
    real_at(cp, 3);
    if (!(cp->data.rp >= 0 && cp->data.rp <= 1)) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
    return fill_column(ctx, BINOMIAL, cm, cn->data.rp, cp->data.rp);
  });
}

Anyval* rgeom(XfnCallContext* ctx, Anyval* m, Anyval* p) {
  return sample_entry(ctx, {{m, 1}, {p, 2}}, [&](aComplex* cm, aComplex* cp) -> Anyval* {
    m_tests(ctx, cm);
    real_at(cp, 2);
    if (!(cp->data.rp > 0 && cp->data.rp < 1)) throw keys::INVALID_PROBABILITY_VALUE_ARG[2];
    if (std::log(1 - static_cast<long double>(cp->data.rp)) == 0) throw keys::FLOATING_POINT_ERROR;
    return fill_column(ctx, GEOMETRIC, cm, cp->data.rp, 0);
  });
}

Anyval* rnbinom(XfnCallContext* ctx, Anyval* m, Anyval* n, Anyval* p) {
  return sample_entry(ctx, {{m, 1}, {n, 2}, {p, 3}}, [&](aComplex* cm, aComplex* cn, aComplex* cp) -> Anyval* {
    whole_four_way(ctx, cm, 1);
    positive_at(cm, 1);
    whole_four_way(ctx, cn, 2);
    positive_at(cn, 2);
    if (cn->data.rp > 1e9) throw keys::INTEGER_TOO_LARGE_ARG[2];
    real_at(cp, 3);
    if (!(cp->data.rp > 0 && cp->data.rp <= 1)) throw keys::INVALID_PROBABILITY_VALUE_ARG[3];
    if (std::fabs(cp->data.rp - 1) < EPS) return value_of(new_real_matrix(ctx, count_of(cm)));
    return fill_column(ctx, NEGATIVE_BINOMIAL, cm, cn->data.rp, cp->data.rp);
  });
}

Anyval* rt(XfnCallContext* ctx, Anyval* m, Anyval* d) {
  return sample_entry(ctx, {{m, 1}, {d, 2}}, [&](aComplex* cm, aComplex* cd) -> Anyval* {
    m_tests(ctx, cm);
    positive_real_at(cd, 2);
    // Fewer than two degrees of freedom (a count compared as a double: any huge one is fine).
    if (std::floor(cd->data.rp * 0.5) + 0.5 < 1) throw keys::FLOATING_POINT_ERROR;
    return fill_column(ctx, STUDENT_T, cm, cd->data.rp, 0);
  });
}

Anyval* runif(XfnCallContext* ctx, Anyval* m, Anyval* a, Anyval* b) {
  return sample_entry(ctx, {{m, 1}, {a, 2}, {b, 3}}, [&](aComplex* cm, aComplex* ca, aComplex* cb) -> Anyval* {
    m_tests(ctx, cm);
    real_at(ca, 2);
    real_at(cb, 3);
    if (!(ca->data.rp < cb->data.rp)) throw keys::ILLEGAL_INTERVAL_ARG[2];
    return fill_column(ctx, UNIFORM, cm, ca->data.rp, cb->data.rp);
  });
}

Anyval* rweibull(XfnCallContext* ctx, Anyval* m, Anyval* s) {
  return sample_entry(ctx, {{m, 1}, {s, 2}}, [&](aComplex* cm, aComplex* cs) -> Anyval* {
    m_tests(ctx, cm);
    positive_real_at(cs, 2);
    const int count = count_of(cm);
    aMatrix* result = new_real_matrix(ctx, count);
    // A trial deviate: a shape so small that (-ln u)^(1/s) overflows is refused.
    const long double u = uniform_deviate();
    if (std::pow(-std::log(u), 1 / static_cast<long double>(cs->data.rp)) > 1.7976931348623157e308L)
      throw keys::FLOATING_POINT_ERROR;
    const double shape[1] = {cs->data.rp};
    const double scale[1] = {1.0};
    if (const char* key = random_fill(ctx, WEIBULL, result->data.rvp, count, shape, 1, scale, 0))
      return value_of(mkError(ctx, key, 0, 0));
    return value_of(result);
  });
}

Anyval* rhypergeom(XfnCallContext* ctx, Anyval* m, Anyval* a, Anyval* b, Anyval* n) {
  return sample_entry(ctx, {{m, 1}, {n, 4}, {a, 2}, {b, 3}},
                      [&](aComplex* cm, aComplex* cn, aComplex* ca, aComplex* cb) -> Anyval* {
    if (!isInteger(ctx, cm)) throw keys::MUST_BE_INTEGER_ARG[1];
    if (!(cm->data.rp > 0.9)) throw keys::MUST_BE_POSITIVE_ARG[1];
    const int count = count_of(cm);
    if (!isInteger(ctx, ca) || !(ca->data.rp > -0.1)) throw keys::MUST_BE_NONNEGATIVE_ARG[2];
    if (!isInteger(ctx, cb)) throw keys::MUST_BE_INTEGER_ARG[3];
    if (!(cb->data.rp > -0.1)) throw keys::MUST_BE_NONNEGATIVE_ARG[3];
    if (!isInteger(ctx, cn)) throw keys::MUST_BE_INTEGER_ARG[4];
    if (!(cn->data.rp > -0.1)) throw keys::MUST_BE_NONNEGATIVE_ARG[4];
    aMatrix* result = new_real_matrix(ctx, count);
    if (hypergeom_fill(result->data.rvp, count, ca->data.rp, ca->data.rp + cb->data.rp,
                       cn->data.rp) == -1)
      return value_of(mkError(ctx, keys::DOMAIN_ERROR, 0, 0));
    return value_of(result);
  });
}
