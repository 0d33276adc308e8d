// Distances in units in the last place, for judging special functions against reference
// values computed in extended precision.
#pragma once

#include <cfloat>
#include <cmath>
#include <complex>

namespace xfn_test {

using ref_complex = std::complex<long double>;

// The spacing of doubles at a finite |v| (the smallest subnormal at 0).
inline double ulp_at(double v) {
  const double a = std::fabs(v);
  if (a == DBL_MAX) return a - std::nextafter(a, 0.0);
  return std::nextafter(a, INFINITY) - a;
}

// |got - reference| in units of the last place of the reference rounded to double. NaN when
// either is NaN, so that `ulps(...) <= tolerance` fails for a NaN.
inline double ulps(double got, long double reference) {
  const double ref = static_cast<double>(reference);
  if (std::isnan(got) || std::isnan(ref)) return NAN;
  if (got == ref) return 0;
  if (std::isinf(got) || std::isinf(ref)) return INFINITY;
  return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp_at(ref));
}

// The larger of the two parts' distances; NaN when either is NaN.
inline double ulps(double re, double im, ref_complex reference) {
  const double a = ulps(re, reference.real());
  const double b = ulps(im, reference.imag());
  return std::isnan(a) || std::isnan(b) ? NAN : std::fmax(a, b);
}

// |got - reference| as a complex distance, in units of the last place of |reference| rounded
// to double (the normwise error of a complex result); NaN when anything is NaN.
inline double normwise_ulps(double re, double im, ref_complex reference) {
  if (std::isnan(re) || std::isnan(im) || std::isnan(reference.real()) ||
      std::isnan(reference.imag()))
    return NAN;
  const long double distance = std::abs(ref_complex(re, im) - reference);
  return static_cast<double>(distance / ulp_at(static_cast<double>(std::abs(reference))));
}

}  // namespace xfn_test
