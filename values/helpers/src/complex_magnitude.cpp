#include "valuehelpers/complex_magnitude.h"

#include <cfloat>
#include <cmath>

#include "valuehelpers/structured_exceptions.h"

double complex_magnitude(const scalar_val& z) {
  if (z.rp == 0) return std::fabs(z.ip);
  if (z.ip == 0) return std::fabs(z.rp);
  const long double re = z.rp;
  const long double im = z.ip;
  // The extended range holds the squares of any two doubles, so only the final narrowing
  // can overflow; test before it rather than let it raise the flag.
  const long double magnitude = std::sqrt(re * re + im * im);
  if (magnitude > DBL_MAX) throw SE_FPEOverflow_Exception(STATUS_FLOAT_OVERFLOW, nullptr);
  return static_cast<double>(magnitude);
}
