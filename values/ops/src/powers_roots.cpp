// The n-th root and the square root.
#include <cmath>
#include <utility>

#include "valueops/arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "valueops/numeric_entry.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valuehelpers/nan_operands.h"
#include "values/complex_helpers.h"
#include "valueops/constructors.h"
#include "valueops/powers.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;

namespace {

constexpr long double PI = 3.141592653589793238462643383279502884L;
constexpr double LARGEST_RESULT = 1e307;  // the power's overflow limit

// The angle of z != 0: atan2 off the axes, 0 or pi on the real one, +-pi/2 on the imaginary.
long double angle_of(const scalar_val& z) {
  if (z.rp != 0 && z.ip != 0)
    return std::atan2(static_cast<long double>(z.ip), static_cast<long double>(z.rp));
  if (z.ip == 0) return z.rp > 0 ? 0 : PI;
  return z.ip > 0 ? PI / 2 : -PI / 2;
}

}  // namespace

// z^(1/n) = exp((ln |z| + i arg z) / n), all in extended precision with 1/n unrounded to
// double: through a double exponent a root of 1e-300 lost a hundred units. The power's rules
// stay: the index 1 is the power 1, and a result above 1e307 is "overflow".
void nthroot_kernel(scalar_val& out, const scalar_val& n, const scalar_val& z) {
  refuse_nan(n);
  refuse_nan(z);
  if (n.ip != 0 || nonint(n.rp) != 0 || !(n.rp > 0)) throw keys::MUST_BE_POSITIVE_INTEGER_ARG[1];
  // The whole number the index stands for: it may lie up to 1e-10 either side of it.
  const bool odd = std::fmod(std::round(n.rp), 2.0) == 1.0;
  // A real negative z with an odd index: the negated root of -z.
  const bool negate = z.ip == 0 && z.rp < 0 && odd;
  const scalar_val w = negate ? scalar_val{-z.rp, 0.0} : z;
  if (n.rp == 1) {
    tspwr(out, w, scalar_val{1.0, 0.0});
  } else if (w.rp == 0 && w.ip == 0) {
    out = {0.0, 0.0};
  } else {
    const long double index = n.rp;
    if (w.ip == 0 && w.rp > 0) {
      out = {static_cast<double>(std::pow(static_cast<long double>(w.rp), 1 / index)), 0.0};
    } else {
      const long double magnitude = std::exp(log_modulus(w.rp, w.ip) / index);
      const long double phi = angle_of(w) / index;
      out = {static_cast<double>(magnitude * std::cos(phi)),
             static_cast<double>(magnitude * std::sin(phi))};
    }
    if (out.rp > LARGEST_RESULT || out.ip > LARGEST_RESULT) throw keys::OVERFLOW;
  }
  if (negate) out = {-out.rp, -out.ip};
}

// (m cos phi, m sin phi) with m = sqrt |z| and phi = 1/2 atan2(|y|, |x|), in extended
// precision: |z| is neither rounded to a subnormal nor taken beyond the double range.
void sqrt_kernel(scalar_val& out, const scalar_val& z) {
  refuse_nan(z);
  const double x = z.rp;
  const double y = z.ip;
  if (y == 0) {
    out = x < 0 ? scalar_val{0.0, std::sqrt(-x)} : scalar_val{std::sqrt(x), 0.0};
    return;
  }
  const long double lx = std::fabs(static_cast<long double>(x));
  const long double ly = std::fabs(static_cast<long double>(y));
  if (x == 0) {
    const double s = static_cast<double>(std::sqrt(ly * 0.5L));
    out = {s, y > 0 ? s : -s};
    return;
  }
  const long double m = std::sqrt(std::sqrt(lx * lx + ly * ly));
  const long double phi = 0.5L * std::atan2(ly, lx);
  long double re = m * std::cos(phi);
  long double im = m * std::sin(phi);
  if (x < 0) std::swap(re, im);
  out = {static_cast<double>(re), static_cast<double>(y < 0 ? -im : im)};
}

aComplex* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aComplex* radicand) {
  return xfn_detail::number_result(ctx, nthroot_kernel, index, radicand);
}

aVector* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aVector* radicand) {
  return tsNcVectorize(ctx, nthroot_kernel, index, radicand);
}

aComplex* sqrt(XfnCallContext* ctx, aComplex* z) {
  return xfn_detail::number_result(ctx, sqrt_kernel, z);
}

aVector* sqrt(XfnCallContext* ctx, aVector* z) { return tsNcVectorize(ctx, sqrt_kernel, z); }

Anyval* NTHROOTOP(XfnCallContext* ctx, Anyval* index, Anyval* radicand) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(index);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, keys::NON_SCALAR_VALUE);
    auto* n = as<aComplex>(index);
    switch (const Operand kz = classify(radicand)) {
      case Operand::Number:
        return value_of(NTHROOTOP(ctx, n, as<aComplex>(radicand)));
      case Operand::Vector:
        return value_of(NTHROOTOP(ctx, n, as<aVector>(radicand)));
      default:
        return kind_error(ctx, kz, 2, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    }
  });
}

Anyval* sqrt(XfnCallContext* ctx, Anyval* z) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    switch (const Operand k = classify(z)) {
      case Operand::Number:
        return value_of(sqrt(ctx, as<aComplex>(z)));
      case Operand::Vector:
        return value_of(sqrt(ctx, as<aVector>(z)));
      default:
        return kind_error(ctx, k, 1, keys::XFN_MUST_BE_SCALAR_OR_VECTOR);
    }
  });
}
