// Real LU decomposition with scaled partial pivoting (pivots 0-based), its substitution and
// the real linear solve.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "lu_kernels.h"
#include "matrix_values.h"
#include "matrixlib/inverse.h"
#include "values/message_keys.h"

using namespace matrixlib_detail;

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;  // 2^-52

// Row scales: 1 / (largest |element|) of each row, gathered column by column.
const char* row_scales(const double* a, int64_t lda, int64_t n, double* scales) {
  std::fill_n(scales, n, 0.0);
  for (int64_t j = 0; j < n; ++j) {
    const double* column = a + j * lda;
    for (int64_t i = 0; i < n; ++i) {
      const double t = std::fabs(column[i]);
      if (t > scales[i]) scales[i] = t;
    }
  }
  for (int64_t i = 0; i < n; ++i) {
    if (scales[i] == 0.0) return keys::SINGULAR_MATRIX;
    scales[i] = 1.0 / scales[i];
  }
  return nullptr;
}

// The row of the largest scaled |element| in column k from row k down; ties go to the last.
int64_t pivot_row(const double* a, int64_t lda, int64_t n, int64_t k, const double* scales) {
  const double* column = a + k * lda;
  int64_t p = k;
  double best = std::fabs(column[k]) * scales[k];
  for (int64_t j = k + 1; j < n; ++j) {
    const double t = std::fabs(column[j]) * scales[j];
    if (t >= best) {
      best = t;
      p = j;
    }
  }
  return p;
}

}  // namespace

const char* lu_decompose(aMatrix* m, double* pivots, double& parity, bool strict) {
  parity = 1.0;
  if (m == nullptr || m->data.rvp == nullptr) return keys::P_PNULL_PTR;
  if (m->rows() < 1 || m->cols() < 1) return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = m->rows();
  const int64_t lda = m->_anr;
  double* a = m->data.rvp;
  // scales[i] is row i's scale until step i, then the largest multiplier of column i.
  std::unique_ptr<double[]> work = work_array(n);
  if (!work) return keys::OUT_OF_MEMORY;
  double* scales = work.get();
  if (const char* key = row_scales(a, lda, n, scales)) return key;

  double growth = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    const int64_t p = pivot_row(a, lda, n, k, scales);
    if (p != k) {
      for (int64_t j = 0; j < n; ++j) std::swap(a[k + j * lda], a[p + j * lda]);
      parity = -parity;
      scales[p] = scales[k];
    }
    if (pivots != nullptr) pivots[k] = static_cast<double>(p);
    double* column = a + k * lda;
    const double pivot = column[k];
    if (pivot == 0.0) return keys::SINGULAR_MATRIX;

    if (k >= 1) {
      // Growth: the largest element of the last row of U times the largest multiplier below it.
      for (int64_t j = k - 1; j < n; ++j) {
        const double g = std::fabs(a[(k - 1) + j * lda]) * scales[k - 1];
        if (g > growth) growth = g;
      }
      if (strict) {
        const double tiny = growth * kEpsilon;
        for (int64_t j = 1; j <= k; ++j)
          if (std::fabs(a[j + j * lda]) < tiny) return keys::SINGULAR_MATRIX;
      }
    }

    double largest = 1.0;
    for (int64_t i = k + 1; i < n; ++i) {
      column[i] /= pivot;
      const double t = std::fabs(column[i]);
      if (t > largest) largest = t;
    }
    scales[k] = largest;
    // The trailing block, column by column: a(i, j) -= l(i, k) u(k, j) down each column.
    for (int64_t j = k + 1; j < n; ++j) {
      double* target = a + j * lda;
      const double u = target[k];
      for (int64_t i = k + 1; i < n; ++i) target[i] -= column[i] * u;
    }
  }
  return nullptr;
}

const char* luback(aMatrix* lu, const double* pivots, aMatrix* b) {
  if (lu == nullptr || b == nullptr || pivots == nullptr || lu->data.rvp == nullptr ||
      b->data.rvp == nullptr)
    return keys::UNKNOWN_ERROR_CAPITAL;
  if (lu->rows() < 1 || lu->cols() < 1 || b->rows() < 1) return keys::INVALID_DIMENSION;
  if (lu->rows() != lu->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = lu->rows();
  // Callers pass an n-element b and the decomposition's own pivots; anything else would
  // reach outside the planes.
  if (b->rows() != n) return keys::ARRAY_SIZE_MISMATCH;
  if (!pivots_in_range(pivots, n, 0)) return keys::UNKNOWN_ERROR_CAPITAL;
  apply_row_exchanges(pivots, n, 0, b->data.rvp);
  forward_unit_lower(lu->data.rvp, lu->_anr, n, b->data.rvp);
  back_upper(lu->data.rvp, lu->_anr, n, b->data.rvp);
  return nullptr;
}

const char* solve_real(aMatrix* m, aMatrix* b) {
  if (m == nullptr || b == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (m->rows() < 1 || m->cols() < 1 || b->rows() < 1 || b->cols() < 1)
    return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  if (m->cols() != b->rows()) return keys::ARRAY_SIZE_MISMATCH;
  std::unique_ptr<double[]> pivots = work_array(m->rows());
  if (!pivots) return keys::OUT_OF_MEMORY;
  double parity = 1.0;
  if (const char* key = lu_decompose(m, pivots.get(), parity, false)) return key;
  return luback(m, pivots.get(), b);
}
