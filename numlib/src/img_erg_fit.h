// Least-squares polynomial fits of the region growing: the basis in normalised coordinates and
// Cholesky factorisation, solution and inverse of symmetric positive definite Gram matrices.
#pragma once

#include <cmath>
#include <cstdint>

namespace numlib::erg {

// The basis values at one pixel: separable 1, x, y, x^2, y^2 ...; tensor x^i y^j (i slowest).
inline void basis_values(double x, double y, int degree, bool tensor, double* phi) {
  if (tensor) {
    for (int i = 0; i <= degree; ++i)
      for (int j = 0; j <= degree; ++j) phi[i * (degree + 1) + j] = std::pow(x, i) * std::pow(y, j);
    return;
  }
  phi[0] = 1;
  for (int m = 1; m <= degree; ++m) {
    phi[2 * m - 1] = std::pow(x, m);
    phi[2 * m] = std::pow(y, m);
  }
}

inline int basis_count(int degree, bool tensor) {
  return tensor ? (degree + 1) * (degree + 1) : 2 * degree + 1;
}

// Factors the symmetric n x n matrix a (upper triangle read) into its lower triangle and diag;
// false when a pivot is not positive.
inline bool cholesky(double* a, int n, double* diag) {
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      double sum = a[i * n + j];
      for (int k = i - 1; k >= 0; --k) sum -= a[i * n + k] * a[j * n + k];
      if (i == j) {
        if (!(sum > 0)) return false;
        diag[i] = std::sqrt(sum);
      } else {
        a[j * n + i] = sum / diag[i];
      }
    }
  }
  return true;
}

// Solves a x = b from the factor; x may be b.
inline void cholesky_solve(const double* a, int n, const double* diag, const double* b,
                           double* x) {
  for (int i = 0; i < n; ++i) {
    double sum = b[i];
    for (int k = i - 1; k >= 0; --k) sum -= a[i * n + k] * x[k];
    x[i] = sum / diag[i];
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = x[i];
    for (int k = i + 1; k < n; ++k) sum -= a[k * n + i] * x[k];
    x[i] = sum / diag[i];
  }
}

// The inverse L^-T L^-1 into both triangles of inv; work holds n x n doubles.
inline void cholesky_inverse(const double* a, int n, const double* diag, double* work,
                             double* inv) {
  // work = L^-1 (lower triangular).
  for (int k = 0; k < n * n; ++k) work[k] = 0;
  for (int i = 0; i < n; ++i) {
    work[i * n + i] = 1 / diag[i];
    for (int j = i + 1; j < n; ++j) {
      double sum = 0;
      for (int k = i; k < j; ++k) sum -= a[j * n + k] * work[k * n + i];
      work[j * n + i] = sum / diag[j];
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = 0;
      for (int k = i; k < n; ++k) sum += work[k * n + i] * work[k * n + j];
      inv[i * n + j] = inv[j * n + i] = sum;
    }
  }
}

}  // namespace numlib::erg
