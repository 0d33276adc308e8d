// Steed's continued fraction against K_mu(x) computed independently at 30 digits (mpmath).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "valueops/bessel_fraction.h"

namespace {

using ld = long double;

constexpr ld PI_L = 3.141592653589793238462643383279502884L;

struct KCase {
  ld mu;
  ld x;
  ld k_mu;   // K_mu(x)
  ld k_mu1;  // K_(mu+1)(x)
};

// mu = -1/3 gives K_(1/3) (= K_(-1/3)) and K_(2/3).
constexpr KCase CASES[] = {
    {0, 4, 0.0111596760858530242697451959798L, 0.0124834988872684314703841799808L},
    {0, 19.5L, 9.58482400931282865656316699124e-10L, 9.82758775436381058828230417081e-10L},
    {-1.0L / 3, 2, 0.116544961296165248758942628915L, 0.124838927488128310566835956379L},
    {-1.0L / 3, 10, 0.0000178746082710553348827459700017L,
     0.0000181611875695302042809524615911L},
};

TEST(SteedFraction, GivesKmuAndTheNextOrder) {
  for (const KCase& c : CASES) {
    for (const ld tolerance : {static_cast<ld>(LDBL_EPSILON), 1e-21L}) {
      const SteedFraction f = steed_k_fraction(c.mu, c.x, tolerance, 1000);
      const ld k_mu = std::sqrt(PI_L / (2 * c.x)) * std::exp(-c.x) / f.s;
      const ld k_mu1 = k_mu * (c.mu + c.x + 0.5L - f.ratio) / c.x;
      EXPECT_LT(std::fabs(k_mu / c.k_mu - 1), 1e-17L) << "mu " << double(c.mu) << " x " << double(c.x);
      EXPECT_LT(std::fabs(k_mu1 / c.k_mu1 - 1), 1e-17L) << "mu " << double(c.mu) << " x " << double(c.x);
    }
  }
}

// The step cap ends the fraction early: one step leaves s far from its value.
TEST(SteedFraction, StopsAtTheStepCap) {
  const SteedFraction full = steed_k_fraction(0, 4, LDBL_EPSILON, 1000);
  const SteedFraction capped = steed_k_fraction(0, 4, LDBL_EPSILON, 2);
  EXPECT_GT(std::fabs(capped.s / full.s - 1), 1e-6L);
  const SteedFraction none = steed_k_fraction(0, 4, LDBL_EPSILON, 1);
  EXPECT_EQ(none.s, 1 + 0.25L / 10);  // s before the first step: 1 + a1 / b, b = 2 (1 + x)
}

}  // namespace
