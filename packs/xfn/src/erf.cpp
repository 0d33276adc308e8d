// The error functions: kernels of complex arguments in extended precision (real arguments in
// erf_real.cpp), typed overloads and value entries.
#include "xfn/erf.h"

#include <cmath>

#include "erf_real.h"
#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "values/complex_division.h"
#include "values/vectorize.h"

namespace {

using xfn_detail::erf_real;
using xfn_detail::erfc_real;
using xfn_detail::ONE_OVER_SQRT_PI;
using xfn_detail::SQRT_PI;
using xfn_detail::TWO_OVER_SQRT_PI;

// ---- Complex arguments --------------------------------------------------------------------

constexpr double FRACTION_FROM = 1.5;  // x beyond (or |z|^2 > 49): continued fraction
constexpr int FRACTION_TERMS = 120;

struct Cld {
  long double re;
  long double im;
};

Cld operator+(Cld a, Cld b) { return {a.re + b.re, a.im + b.im}; }
Cld operator*(Cld a, Cld b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Cld operator*(Cld a, long double s) { return {a.re * s, a.im * s}; }

// a / b by Smith's scaled method.
Cld operator/(Cld a, Cld b) {
  const auto q = ts::smith_quotient(a.re, a.im, b.re, b.im);
  return {q.re, q.im};
}

Cld exp(Cld a) {
  const long double m = std::exp(a.re);
  return {m * std::cos(a.im), m * std::sin(a.im)};
}

// Both parts of t within `relative` of the matching parts of s.
bool negligible(Cld t, Cld s, long double relative) {
  return std::fabs(t.re) <= relative * std::fabs(s.re) &&
         std::fabs(t.im) <= relative * std::fabs(s.im);
}

// erfc(z) = w + k and erf(z) = 1 - k - w, for z off the real axis.
struct ErfPair {
  Cld w;
  long double k;
};

// Regions of a complex z (after reflection to x >= 0), by x and |z|^2.
constexpr double NEAR_AXIS = 0.1;  // x up to this: asymptotic series for |z| > 6
constexpr double ASYMPTOTIC_BEYOND_R2 = 36;
constexpr double FRACTION_BEYOND_R2 = 49;  // or x >= 1.5: the continued fraction

constexpr long double SERIES_RELATIVE = 1e-16L;
// A series stops on its relative test long before this unless a part of the sum is exactly 0
// (then it runs until the terms underflow) or the argument is NaN.
constexpr int MAX_SERIES_TERMS = 4000;

// Laplace's continued fraction with 120 terms. At 120 terms it reaches full precision only
// for x >= 1.5 or |z|^2 > 49; nearer the imaginary axis it is off by up to a few per cent.
ErfPair erfc_by_fraction(Cld z, Cld z2) {
  Cld u{1, 0};
  for (int n = FRACTION_TERMS; n >= 1; --n)
    u = Cld{static_cast<long double>(n), 0} / ((z + u) * 2);
  return {exp(z2 * -1) * ONE_OVER_SQRT_PI / (z + u), 0};
}

// The asymptotic series of erf, near the imaginary axis with |z| > 6: erf(z) = -w.
ErfPair erf_by_asymptotic_series(Cld z, Cld z2, long double r2) {
  const Cld q = Cld{1, 0} / (z2 * 2);
  Cld t{1, 0};
  Cld s{1, 0};
  long double d = -1;
  for (int i = 1; i < 2 * MAX_SERIES_TERMS; i += 2, d -= 2) {
    t = t * q * d;
    if (negligible(t, s, SERIES_RELATIVE) || i >= 2 * r2) break;
    s = s + t;
  }
  return {exp(z2 * -1) * s / (z * SQRT_PI), 1};
}

// The Maclaurin series: w = -erf(z).
ErfPair erf_by_maclaurin_series(Cld z, Cld z2) {
  Cld t = z;
  Cld s = z;
  for (int n = 1; n < MAX_SERIES_TERMS; ++n) {
    t = t * z2 *
        (static_cast<long double>(-(2 * n - 1)) / ((2 * n + 1) * static_cast<long double>(n)));
    if (negligible(t, s, SERIES_RELATIVE)) break;
    s = s + t;
  }
  return {s * -TWO_OVER_SQRT_PI, 1};
}

ErfPair erf_pair(const scalar_val& arg) {
  const bool reflected = arg.rp < 0;
  const Cld z = reflected
                    ? Cld{-static_cast<long double>(arg.rp), -static_cast<long double>(arg.ip)}
                    : Cld{arg.rp, arg.ip};
  const Cld z2 = z * z;
  const long double r2 = z.re * z.re + z.im * z.im;
  ErfPair p{};
  if (z.re > NEAR_AXIS && r2 > 1.5 && (z.re >= FRACTION_FROM || r2 > FRACTION_BEYOND_R2)) {
    p = erfc_by_fraction(z, z2);
  } else if (z.re <= NEAR_AXIS && r2 > ASYMPTOTIC_BEYOND_R2) {
    p = erf_by_asymptotic_series(z, z2, r2);
  } else {
    p = erf_by_maclaurin_series(z, z2);
  }
  if (reflected) {
    p.k = 2 - p.k;
    p.w = p.w * -1;
  }
  return p;
}

}  // namespace

void Cerf_kernel(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0) {
    out = {erf_real(z.rp), 0};
    return;
  }
  const ErfPair p = erf_pair(z);
  out = {static_cast<double>(1 - p.k - p.w.re), static_cast<double>(-p.w.im)};
}

void erfc_kernel(scalar_val& out, const scalar_val& z) {
  if (z.ip == 0) {
    out = {erfc_real(z.rp), 0};
    return;
  }
  const ErfPair p = erf_pair(z);
  out = {static_cast<double>(p.w.re + p.k), static_cast<double>(p.w.im)};
}

namespace {

// Real vectors through the loops over the whole array, the others element by element.
template <tsKernel1 Kernel, tsRealLoop Loop>
Anyval* looped_entry(XfnCallContext* ctx, Anyval* z) {
  return xfn_detail::number_or_vector_entry(ctx, z, [](XfnCallContext* c, auto* operand) {
    if constexpr (std::is_same_v<decltype(operand), aVector*>)
      return tsVectorize(c, Kernel, Loop, operand);
    else
      return xfn_detail::elementwise(c, Kernel, operand);
  });
}

}  // namespace

Anyval* Cerf(XfnCallContext* ctx, Anyval* z) { return looped_entry<Cerf_kernel, xfn_detail::erf_real_loop>(ctx, z); }
Anyval* erfc(XfnCallContext* ctx, Anyval* z) {
  return looped_entry<erfc_kernel, static_cast<tsRealLoop>(xfn_detail::erfc_real_loop)>(ctx, z);
}
