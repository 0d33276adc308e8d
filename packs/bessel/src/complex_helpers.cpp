// The complex helpers of the kernels and the routines' error flags as message keys.
#include <cfloat>
#include <cmath>

#include "kernels.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/complex_division.h"
#include "values/message_keys.h"

namespace bessel {

void ierr_to_error(int ierr) {
  switch (ierr) {
    case 1:
      throw keys::DOMAIN_ERROR;
    case 2:
      throw keys::OVERFLOW;
    case 4:
      throw keys::LOSS_OF_PRECISION;
    case 5:
      throw keys::COULD_NOT_COMPUTE;
    default:
      return;  // 3: half the digits lost, the value stands
  }
}

scalar_val cplx_mul(const scalar_val& p, const scalar_val& q) {
  return {p.rp * q.rp - p.ip * q.ip, q.rp * p.ip + p.rp * q.ip};
}

scalar_val cplx_exp(const scalar_val& z) {
  const double m = std::exp(z.rp);
  return {m * std::cos(z.ip), m * std::sin(z.ip)};
}

scalar_val cplx_div(const scalar_val& n, const scalar_val& d) {
  const auto q = ts::operator_quotient(n.rp, n.ip, d.rp, d.ip);
  return {q.re, q.im};
}

double cplx_abs(const scalar_val& z) {
  if (z.rp == 0.0) return std::fabs(z.ip);
  if (z.ip == 0.0) return std::fabs(z.rp);
  const long double a = z.rp, b = z.ip;
  const long double m = std::sqrt(a * a + b * b);
  if (m > static_cast<long double>(DBL_MAX)) se_translator(STATUS_FLOAT_OVERFLOW, nullptr);
  return static_cast<double>(m);
}

scalar_val cplx_sqrt(const scalar_val& z) {
  const double a = z.rp, b = z.ip;
  if (b == 0.0) return a >= 0.0 ? scalar_val{std::sqrt(a), 0.0} : scalar_val{0.0, std::sqrt(-a)};
  if (a == 0.0) {
    const double s = std::sqrt(std::fabs(b) / 2.0);
    return {s, b < 0.0 ? -s : s};
  }
  const double r = std::sqrt(cplx_abs(z));
  const double h = std::atan2(std::fabs(b), std::fabs(a)) / 2.0;
  scalar_val w{r * std::cos(h), r * std::sin(h)};
  if (a < 0.0) w = {w.ip, w.rp};
  if (b < 0.0) w.ip = -w.ip;
  return w;
}

}  // namespace bessel
