// Complex division, one function per edge rule, on parts of any floating type (double or
// long double): (ar + i ai) / (br + i bi).
#pragma once

#include <cmath>

namespace ts {

template <class T>
struct ComplexQuotient {
  T re;
  T im;
};

// p / q, the plain division.
struct PlainRatio {
  template <class T>
  constexpr T operator()(T p, T q) const {
    return p / q;
  }
};

// Smith's method for a fixed divisor br + i bi: the larger part of the divisor divides the
// smaller, so the ratio stays within [-1, 1] and no intermediate product overflows. Every
// quotient is taken by `ratio` (a caller may make 0 / 0 give 0, for example).
template <class T, class Ratio = PlainRatio>
class SmithDivisor {
 public:
  constexpr SmithDivisor(T br, T bi, Ratio ratio = {})
      : ratio_(ratio), imag_larger_(std::fabs(bi) >= std::fabs(br)) {
    r_ = imag_larger_ ? ratio_(br, bi) : ratio_(bi, br);
    d_ = imag_larger_ ? bi + br * r_ : br + bi * r_;
  }
  // (ar + i ai) / divisor.
  constexpr ComplexQuotient<T> divide(T ar, T ai) const {
    if (imag_larger_) return {ratio_(ar * r_ + ai, d_), ratio_(ai * r_ - ar, d_)};
    return {ratio_(ar + ai * r_, d_), ratio_(ai - ar * r_, d_)};
  }

 private:
  Ratio ratio_;
  bool imag_larger_;
  T r_{};
  T d_{};
};

// Smith's quotient (ar + i ai) / (br + i bi), every quotient taken by `ratio`.
template <class T, class Ratio = PlainRatio>
constexpr ComplexQuotient<T> smith_quotient(T ar, T ai, T br, T bi, Ratio ratio = {}) {
  return SmithDivisor<T, Ratio>(br, bi, ratio).divide(ar, ai);
}

// Smith's method, with a divisor on an axis taken part by part: 0 + 0i as divisor raises the
// division-by-zero flag (Smith's form would give 0 / 0), and no part is multiplied by a zero
// ratio.
template <class T>
constexpr ComplexQuotient<T> smith_quotient_axes_exact(T ar, T ai, T br, T bi) {
  if (bi == 0) return {ar / br, ai / br};
  if (br == 0) return {ai / bi, -ar / bi};
  return smith_quotient(ar, ai, br, bi);
}

// The division operator's rule: over a real divisor a zero part of the dividend stays 0 (so
// 0 / 0 gives 0) and a non-zero part over 0 raises division by zero; over an imaginary divisor
// the parts are divided directly; otherwise the ratio is the larger part of the divisor over
// the smaller, which callers take in extended precision where its square must stay in range.
template <class T>
constexpr ComplexQuotient<T> operator_quotient(T ar, T ai, T br, T bi) {
  if (bi == 0) return {ar == 0 ? T(0) : ar / br, ai == 0 ? T(0) : ai / br};
  if (br == 0) return {ai / bi, -ar / bi};
  if (std::fabs(bi) > std::fabs(br)) {
    const T r = bi / br;
    const T d = br + bi * r;
    return {(ar + ai * r) / d, (ai - ar * r) / d};
  }
  const T r = br / bi;
  const T d = bi + br * r;
  return {(ar * r + ai) / d, (ai * r - ar) / d};
}

// Division by the squared modulus of the divisor, unscaled: divisors with parts beyond about
// 1e154 (double) overflow. The stiff solvers' linear algebra divides so.
template <class T>
constexpr ComplexQuotient<T> modulus_squared_quotient(T ar, T ai, T br, T bi) {
  const T m = br * br + bi * bi;
  return {(ar * br + ai * bi) / m, (ai * br - ar * bi) / m};
}

// The published eigenvalue routines' division: dividend and divisor first scaled by
// |br| + |bi|, then divided by the squared modulus of the scaled divisor.
template <class T>
constexpr ComplexQuotient<T> scaled_quotient(T ar, T ai, T br, T bi) {
  const T s = std::fabs(br) + std::fabs(bi);
  return modulus_squared_quotient(ar / s, ai / s, br / s, bi / s);
}

}  // namespace ts
