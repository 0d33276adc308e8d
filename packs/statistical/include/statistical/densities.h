// The density (probability mass) built-ins of seventeen families: dbeta, dbinom, dcauchy,
// dchisq, dexp, dF, dgamma, dgeom, dhypergeom, dlnorm, dlogis, dnbinom, dnorm, dpois, dt,
// dunif and dweibull.
//
// Each has a scalar kernel that tests its arguments and throws message keys ("N.key" names
// argument N), and the forms of the distribution frame under its own name: the value form
// (the table entry), the scalar form and the vector forms.
#pragma once

#include "statistical/distribution_forms.h"

#define STATISTICAL_THREE_ARGUMENT_DENSITIES(X) \
  X(dbeta) X(dbinom) X(dcauchy) X(dF) X(dlnorm) X(dlogis) X(dnbinom) X(dnorm) X(dunif)
#define STATISTICAL_TWO_ARGUMENT_DENSITIES(X) \
  X(dchisq) X(dexp) X(dgamma) X(dgeom) X(dpois) X(dt) X(dweibull)

STATISTICAL_THREE_ARGUMENT_DENSITIES(STATISTICAL_DECLARE_THREE)
STATISTICAL_TWO_ARGUMENT_DENSITIES(STATISTICAL_DECLARE_TWO)

// dhypergeom(k, a, b, n): k successes in a sample of n from a + b items, a of them successes.
STATISTICAL_DECLARE_FOUR(dhypergeom)
