// Steed's method for Temme's continued fraction of the modified Bessel functions K_mu and
// K_(mu+1), |mu| <= 1/2, in extended precision: the built-in library's K0 and K1 and the
// Airy functions of the special functions share it.
#pragma once

struct SteedFraction {
  long double s;      // K_mu(x) = sqrt(pi / (2 x)) e^-x / s
  long double ratio;  // K_(mu+1)(x) = K_mu(x) (mu + x + 1/2 - ratio) / x
};

// The fraction at x (it converges in a few dozen steps for x of 2 and above). Stops once a
// step changes s by no more than `tolerance` relative, or after max_steps - 1 steps.
SteedFraction steed_k_fraction(long double mu, long double x, long double tolerance,
                               int max_steps);
