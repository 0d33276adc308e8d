// The two column-by-column complex eliminations that the blocked factorisation must reproduce
// bit for bit, kept as the tests' references: the decomposition (row-by-row scales, ties to the
// first row, faults checked after every step) and the determinant's Crout loop (column-wise
// scales, ties to the last row, no test of the last pivot).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "fault_watch.h"
#include "lu_kernels.h"
#include "valuehelpers/exception_names.h"

namespace complex_lu_reference {

using matrixlib_detail::modulus;
using matrixlib_detail::SmithDivisor;

struct Planes {
  double* re;
  double* im;
  int64_t lda;
  double& r(int64_t i, int64_t j) const { return re[i + j * lda]; }
  double& i(int64_t i, int64_t j) const { return im[i + j * lda]; }
};

// The decomposition; pivots 1-based.
inline const char* decompose(Planes a, int64_t n, double* pivots, double& parity) {
  parity = 1.0;
  std::vector<double> scales(static_cast<size_t>(n));
  matrixlib_detail::FaultWatch faults;
  try {
    for (int64_t i = 0; i < n; ++i) {
      double big = 0.0;
      for (int64_t j = 0; j < n; ++j) {
        const double t = modulus(a.r(i, j), a.i(i, j));
        if (t > big) big = t;
      }
      if (big == 0.0) return "singular matrix";
      scales[i] = 1.0 / big;
      faults.check();
    }
    for (int64_t k = 0; k < n; ++k) {
      double best = -1.0;
      int64_t p = k;
      for (int64_t i = k; i < n; ++i) {
        const double t = modulus(a.r(i, k), a.i(i, k)) * scales[i];
        if (t > best) {
          best = t;
          p = i;
        }
      }
      faults.check();
      if (p != k) {
        for (int64_t j = 0; j < n; ++j) {
          std::swap(a.r(k, j), a.r(p, j));
          std::swap(a.i(k, j), a.i(p, j));
        }
        scales[p] = scales[k];
        parity = -parity;
      }
      if (pivots != nullptr) pivots[k] = static_cast<double>(p + 1);
      if (a.r(k, k) == 0 && a.i(k, k) == 0) return "singular matrix";
      const SmithDivisor pivot(a.r(k, k), a.i(k, k));
      for (int64_t i = k + 1; i < n; ++i) {
        const auto q = pivot.divide(a.r(i, k), a.i(i, k));
        a.r(i, k) = q.re;
        a.i(i, k) = q.im;
      }
      for (int64_t c = k + 1; c < n; ++c) {
        const double ur = a.r(k, c);
        const double ui = a.i(k, c);
        for (int64_t i = k + 1; i < n; ++i) {
          const double pr = a.r(i, k) * ur - a.i(i, k) * ui;
          const double pi = a.r(i, k) * ui + a.i(i, k) * ur;
          a.r(i, c) -= pr;
          a.i(i, c) -= pi;
        }
      }
      faults.check();
    }
  } catch (const SE_FPE_Exception& e) {
    return exception_message_key(e.code());
  }
  return nullptr;
}

// Crout's loop of the determinant; "singularity" for a zero row or a zero pivot before the
// last column. Pivots 0-based.
inline const char* crout(Planes a, int64_t n, double* pivots, double& parity) {
  std::vector<double> big(static_cast<size_t>(n), 0.0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      const double t = modulus(a.r(i, j), a.i(i, j));
      if (t > big[i]) big[i] = t;
    }
  for (int64_t i = 0; i < n; ++i) {
    if (big[i] == 0.0) return "singularity";
    big[i] = 1.0 / big[i];
  }
  parity = 1.0;
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t k = 0; k < j; ++k) {
      const double cr = a.r(k, j);
      const double ci = a.i(k, j);
      for (int64_t i = k + 1; i < n; ++i) {
        const double pr = a.r(i, k) * cr - a.i(i, k) * ci;
        const double pi = a.r(i, k) * ci + a.i(i, k) * cr;
        a.r(i, j) = a.r(i, j) - pr;
        a.i(i, j) = a.i(i, j) - pi;
      }
    }
    double best = 0.0;
    int64_t pivot = j;
    for (int64_t i = j; i < n; ++i) {
      const double measure = big[i] * modulus(a.r(i, j), a.i(i, j));
      if (measure >= best) {
        best = measure;
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int64_t k = 0; k < n; ++k) {
        std::swap(a.r(pivot, k), a.r(j, k));
        std::swap(a.i(pivot, k), a.i(j, k));
      }
      parity = -parity;
      big[pivot] = big[j];
    }
    pivots[j] = static_cast<double>(pivot);
    if (j != n - 1) {
      if (a.r(j, j) == 0.0 && a.i(j, j) == 0.0) return "singularity";
      const SmithDivisor diagonal(a.r(j, j), a.i(j, j));
      for (int64_t i = j + 1; i < n; ++i) {
        const auto q = diagonal.divide(a.r(i, j), a.i(i, j));
        a.r(i, j) = q.re;
        a.i(i, j) = q.im;
      }
    }
  }
  return nullptr;
}

}  // namespace complex_lu_reference
