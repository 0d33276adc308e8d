// Gaussian elimination with partial pivoting and the matching substitution, on full column-major
// n x n matrices of real or complex numbers, in the formulation of the linear-algebra routines
// that accompany RADAU5 (the multipliers are stored negated; the complex forms pivot on
// |re| + |im| and divide by the squared modulus).
#pragma once

#include <cmath>
#include <complex>

#include "values/complex_division.h"

namespace odesolvers::radau_la {

using cplx = std::complex<double>;

inline double mag(double x) { return std::fabs(x); }
inline double mag(const cplx& z) { return std::fabs(z.real()) + std::fabs(z.imag()); }
inline bool is_zero(double x) { return x == 0.0; }
inline bool is_zero(const cplx& z) { return z.real() == 0.0 && z.imag() == 0.0; }
inline double mul(double a, double b) { return a * b; }
inline cplx mul(const cplx& a, const cplx& b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline double recip(double x) { return 1.0 / x; }
inline cplx recip(const cplx& z) {
  const auto q = ts::modulus_squared_quotient(1.0, 0.0, z.real(), z.imag());
  return {q.re, q.im};
}
inline double divide(double b, double a) { return b / a; }
inline cplx divide(const cplx& b, const cplx& a) {
  const auto q = ts::modulus_squared_quotient(b.real(), b.imag(), a.real(), a.imag());
  return {q.re, q.im};
}

// Factors a (column-major n x n) in place; ip[0..n-1] the pivots (ip[n-1] the permutation's
// sign). 0, or the 1-based stage at which a zero pivot made the matrix singular.
template <class T>
int decompose(int n, T* a, int* ip) {
  auto at = [n, a](int i, int j) -> T& { return a[i + static_cast<size_t>(j) * n]; };
  ip[n - 1] = 1;
  for (int k = 0; k < n - 1; ++k) {
    int m = k;
    for (int i = k + 1; i < n; ++i)
      if (mag(at(i, k)) > mag(at(m, k))) m = i;
    ip[k] = m;
    T t = at(m, k);
    if (m != k) {
      ip[n - 1] = -ip[n - 1];
      at(m, k) = at(k, k);
      at(k, k) = t;
    }
    if (is_zero(t)) {
      ip[n - 1] = 0;
      return k + 1;
    }
    t = recip(t);
    for (int i = k + 1; i < n; ++i) at(i, k) = -mul(at(i, k), t);
    for (int j = k + 1; j < n; ++j) {
      t = at(m, j);
      at(m, j) = at(k, j);
      at(k, j) = t;
      if (is_zero(t)) continue;
      for (int i = k + 1; i < n; ++i) at(i, j) += mul(at(i, k), t);
    }
  }
  if (is_zero(at(n - 1, n - 1))) {
    ip[n - 1] = 0;
    return n;
  }
  return 0;
}

// Solves a x = b with the factors of decompose; b becomes x.
template <class T>
void solve(int n, const T* a, const int* ip, T* b) {
  auto at = [n, a](int i, int j) -> const T& { return a[i + static_cast<size_t>(j) * n]; };
  for (int k = 0; k < n - 1; ++k) {
    const int m = ip[k];
    const T t = b[m];
    b[m] = b[k];
    b[k] = t;
    for (int i = k + 1; i < n; ++i) b[i] += mul(at(i, k), t);
  }
  for (int kb = 0; kb < n - 1; ++kb) {
    const int k = n - 1 - kb;
    b[k] = divide(b[k], at(k, k));
    const T t = -b[k];
    for (int i = 0; i < k; ++i) b[i] += mul(at(i, k), t);
  }
  b[0] = divide(b[0], at(0, 0));
}

}  // namespace odesolvers::radau_la
