// The n-th root and the square root.
#include <cmath>
#include <utility>

#include "arithmetic_dispatch.h"
#include "valuehelpers/builtin_entry.h"
#include "values/vectorize.h"
#include "valuehelpers/complex_magnitude.h"
#include "xfn/constructors.h"
#include "xfn/powers.h"

using xfn_detail::classify;
using xfn_detail::kind_error;
using xfn_detail::Operand;
using xfn_detail::to_any;

namespace {

constexpr const char* SCALAR_OR_VECTOR = "XfnMustBeScalarOrVector";

// The n-th root of z: the real root for a real negative z and an odd n, else the principal
// root.
void nthroot_kernel(scalar_val& out, const scalar_val& n, const scalar_val& z) {
  if (n.ip != 0 || nonint(n.rp) != 0 || !(n.rp > 0)) throw "1.must be positive integer";
  const scalar_val exponent{1.0 / n.rp, 0.0};
  // The whole number the index stands for: it may lie up to 1e-10 either side of it.
  const bool odd = std::fmod(std::round(n.rp), 2.0) == 1.0;
  if (z.ip == 0 && z.rp < 0 && odd) {
    scalar_val root{};
    tspwr(root, scalar_val{-z.rp, 0.0}, exponent);
    out = {-root.rp, -root.ip};
    return;
  }
  tspwr(out, z, exponent);
}

void sqrt_kernel(scalar_val& out, const scalar_val& z) {
  const double x = z.rp;
  const double y = z.ip;
  if (y == 0) {
    out = x < 0 ? scalar_val{0.0, std::sqrt(-x)} : scalar_val{std::sqrt(x), 0.0};
    return;
  }
  if (x == 0) {
    const double s = std::sqrt(std::fabs(y) * 0.5);
    out = {s, y > 0 ? s : -s};
    return;
  }
  const double m = std::sqrt(complex_magnitude(z));
  const double phi = 0.5 * std::atan2(std::fabs(y), std::fabs(x));
  double re = m * std::cos(phi);
  double im = m * std::sin(phi);
  if (x < 0) std::swap(re, im);
  out = {re, y < 0 ? -im : im};
}

}  // namespace

aComplex* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aComplex* radicand) {
  scalar_val r{};
  nthroot_kernel(r, index->data, radicand->data);
  return mkComplex(ctx, r);
}

aVector* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aVector* radicand) {
  return tsNcVectorize(ctx, nthroot_kernel, index, radicand);
}

aComplex* sqrt(XfnCallContext* ctx, aComplex* z) {
  scalar_val r{};
  sqrt_kernel(r, z->data);
  return mkComplex(ctx, r);
}

aVector* sqrt(XfnCallContext* ctx, aVector* z) { return tsNcVectorize(ctx, sqrt_kernel, z); }

Anyval* NTHROOTOP(XfnCallContext* ctx, Anyval* index, Anyval* radicand) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Operand kn = classify(index);
    if (kn != Operand::Number) return kind_error(ctx, kn, 1, "non-scalar value");
    auto* n = as<aComplex>(index);
    switch (const Operand kz = classify(radicand)) {
      case Operand::Number:
        return to_any(NTHROOTOP(ctx, n, as<aComplex>(radicand)));
      case Operand::Vector:
        return to_any(NTHROOTOP(ctx, n, as<aVector>(radicand)));
      default:
        return kind_error(ctx, kz, 2, SCALAR_OR_VECTOR);
    }
  });
}

Anyval* sqrt(XfnCallContext* ctx, Anyval* z) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    switch (const Operand k = classify(z)) {
      case Operand::Number:
        return to_any(sqrt(ctx, as<aComplex>(z)));
      case Operand::Vector:
        return to_any(sqrt(ctx, as<aVector>(z)));
      default:
        return kind_error(ctx, k, 1, SCALAR_OR_VECTOR);
    }
  });
}
