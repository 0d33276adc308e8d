// The cumulative distribution and quantile built-ins of seventeen families.
//
// Each member has a scalar kernel (out, then the point or probability and the parameters)
// that tests its arguments and throws message keys, and exports the forms of its frame under
// its own name: the value form (the table entry, guarded), the scalar form and the vector
// forms (element by element through tsVectorize). Three-parameter members take a number or a
// real one-column matrix first; two-parameter members a number or any one-column matrix; the
// four-parameter hypergeometric members are like the three-parameter ones.
#pragma once

#include "statistical/distribution_forms.h"

#define STATISTICAL_THREE_ARGUMENT_DISTRIBUTIONS(X)                                           \
  X(pbeta) X(pbinom) X(pcauchy) X(pF) X(plnorm) X(plogis) X(pnbinom) X(pnorm) X(punif)       \
  X(qbeta) X(qbinom) X(qcauchy) X(qF) X(qlnorm) X(qlogis) X(qnbinom) X(qnorm) X(qunif)
#define STATISTICAL_TWO_ARGUMENT_DISTRIBUTIONS(X)                                             \
  X(pchisq) X(pexp) X(pgamma) X(pgeom) X(ppois) X(pt) X(pweibull)                             \
  X(qchisq) X(qexp) X(qgamma) X(qgeom) X(qpois) X(qt) X(qweibull)
#define STATISTICAL_FOUR_ARGUMENT_DISTRIBUTIONS(X) X(phypergeom) X(qhypergeom)

STATISTICAL_THREE_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DECLARE_THREE)
STATISTICAL_TWO_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DECLARE_TWO)
STATISTICAL_FOUR_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DECLARE_FOUR)

namespace statistical {

// Cumulative cores shared by the discrete quantiles (doubles in and out).
double pbinom_core(double k, double n, double q);   // binomial P(X <= k)
double pnbinom_core(double k, double n, double q);  // negative binomial P(X <= k)
double ppois_core(double k, double lambda);         // Poisson P(X <= k), k > 0
// Hypergeometric P(X <= m), a sample of n from N items of which M are successes.
double phypergeom_core(double m, double n, double M, double N);
double qhypergeom_core(double p, double n, double M, double N);

// Hypergeometric probabilities of x successes in a sample of n from M items of which a are
// successes: the point probability (point != 0) or P(X <= x) (point == 0). Counts are rounded
// to whole numbers; "2.must be nonnegative" (a), "3.must be nonnegative" (M),
// "4.must be nonnegative" (n), "domain error" (n or a above M) are thrown.
double hypergeom_probability(double x, double n, double a, double M, int point);
// The point probability of L successes in K draws, N successes among M (checked counts).
double hypergeom_point_exact(double L, double K, double N, double M);
double hypergeom_log_point(double L, double K, double N, double M);
// ln x! for x >= 0 ("domain error" below 0).
double log_factorial(double x);

// -1e307: the quantile of a probability that counts as zero (qhypergeom), and +1e307 for one
// that counts as one where no finite count reaches it (qnbinom).
inline constexpr double HUGE_NEG = -1e307;
inline constexpr double HUGE_POS = 1e307;

}  // namespace statistical
