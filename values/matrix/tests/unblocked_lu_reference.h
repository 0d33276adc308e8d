// The column-by-column real elimination that the blocked factorisation must reproduce bit for
// bit: kept as the tests' reference.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace lu_reference {

inline const char* factor(double* a, int64_t lda, int64_t n, double* pivots, double& parity,
                          bool strict) {
  constexpr double kEpsilon = 2.220446049250313e-16;
  parity = 1.0;
  std::vector<double> scales(static_cast<size_t>(n), 0.0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      const double t = std::fabs(a[i + j * lda]);
      if (t > scales[i]) scales[i] = t;
    }
  for (int64_t i = 0; i < n; ++i) {
    if (scales[i] == 0.0) return "singular matrix";
    scales[i] = 1.0 / scales[i];
  }
  double growth = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    double* column = a + k * lda;
    int64_t p = k;
    double best = std::fabs(column[k]) * scales[k];
    for (int64_t j = k + 1; j < n; ++j) {
      const double t = std::fabs(column[j]) * scales[j];
      if (t >= best) {
        best = t;
        p = j;
      }
    }
    if (p != k) {
      for (int64_t j = 0; j < n; ++j) std::swap(a[k + j * lda], a[p + j * lda]);
      parity = -parity;
      scales[p] = scales[k];
    }
    if (pivots != nullptr) pivots[k] = static_cast<double>(p);
    const double pivot = column[k];
    if (pivot == 0.0) return "singular matrix";
    if (k >= 1) {
      for (int64_t j = k - 1; j < n; ++j) {
        const double g = std::fabs(a[(k - 1) + j * lda]) * scales[k - 1];
        if (g > growth) growth = g;
      }
      if (strict) {
        const double tiny = growth * kEpsilon;
        for (int64_t j = 1; j <= k; ++j)
          if (std::fabs(a[j + j * lda]) < tiny) return "singular matrix";
      }
    }
    double largest = 1.0;
    for (int64_t i = k + 1; i < n; ++i) {
      column[i] /= pivot;
      const double t = std::fabs(column[i]);
      if (t > largest) largest = t;
    }
    scales[k] = largest;
    for (int64_t j = k + 1; j < n; ++j) {
      double* target = a + j * lda;
      const double u = target[k];
      for (int64_t i = k + 1; i < n; ++i) target[i] -= column[i] * u;
    }
  }
  return nullptr;
}

}  // namespace lu_reference
