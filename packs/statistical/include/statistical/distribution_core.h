// The real scalar routines under every distribution of the pack: log-Gamma, the regularised
// incomplete gamma and beta functions, the standard normal distribution and the inverses.
// Pure functions of doubles: no state, no allocation, no errors of their own; callers test
// the domain. Floating-point faults surface through the caller's entry guard.
#pragma once

namespace statistical {

inline constexpr double EPS = 2.220446049250313e-16;   // 2^-52
inline constexpr double EPS2 = 4.440892098500626e-16;  // 2^-51

// ln Gamma(x), x > 0: shift by eleven, then Stirling's series.
double log_gamma(double x);
// The same in extended precision, for callers that take differences of large logarithms.
long double log_gamma_extended(long double x);
// P(a, x), the regularised lower incomplete gamma function (x first); 0 for x <= 0.
double inc_gamma(double x, double a);
// Q(a, x) = 1 - P(a, x), formed without the subtraction where P is near 1.
double inc_gamma_upper(double x, double a);
// I_x(a, b), the regularised incomplete beta function; 0 for x <= 0, 1 for x >= 1.
double inc_beta(double x, double a, double b);
// ln I_x(a, b) for x > 0, also where I_x(a, b) is below the double range.
long double log_inc_beta(double x, double a, double b);
// Phi(x), the standard normal distribution function.
double std_normal_cdf(double x);
double erf_approx(double x);
double erfc_approx(double x);
// A three-digit approximation of the normal quantile (0 < p < 1).
double std_normal_quantile_start(double p);
// Phi^-1(p), 0 < p < 1, to full precision.
double std_normal_quantile(double p);
double inc_beta_inverse_start(double p, double a, double b);
double dmin(double u, double v);
double dmax(double u, double v);
// x with I_x(a, b) = p, 0 <= p <= 1.
double inc_beta_inverse(double p, double a, double b);
// x with P(a, x) = p, 0 <= p < 1, a > 0.
double inc_gamma_inverse(double p, double a);
// x with I_x(a, b) = p, 0 < p < 1, to full relative precision in the lower tail; where x is
// below the normal range, the result is 0 and *log_x (when given) holds ln x.
double inc_beta_inverse_tail(double p, double a, double b, double* log_x = nullptr);

}  // namespace statistical
