// Column work: extraction, zeroing, real-to-complex copies and column normalisation.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "matrix_helpers_internal.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"

using namespace matrix_helpers_detail;

const char* MtoVcol(aMatrix* A, int n, aVector* v) {
  if (!A || !v) return keys::UNKNOWN_ERROR_CAPITAL;
  if (is_empty(A)) return keys::INVALID_DIMENSION;
  if (n < 0 || n >= A->cols()) return keys::INDEX_OUT_OF_BOUNDS;
  const int64_t rows = A->rows();
  // v must hold a whole column of A.
  if (v->rows() < rows) return keys::INVALID_DIMENSION;
  for (int64_t i = 0; i < rows; ++i) {
    store_real_lazily(v, i, real_at(A, i, n));
    if (v->data.ivp) v->data.ivp[i] = 0.0;
  }
  return nullptr;
}

void zero_col(int col, int from_row, aMatrix* A) {
  if (!A || !A->data.rvp || col < 0 || col >= A->cols()) return;
  double* column = A->data.rvp + int64_t{col} * A->_anr;
  for (int64_t i = std::max(from_row, 0); i < A->rows(); ++i) column[i] = 0.0;
}

void real_to_complex_m(aRealMatrix* src, aMatrix* dst) {
  if (!src || !dst) return;
  // Only the elements both arrays have.
  const int64_t rows = std::min(src->rows(), dst->rows());
  const int64_t cols = std::min(src->cols(), dst->cols());
  const int64_t stride = dst->_anr;
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) {
      store_real_lazily(dst, i + j * stride, real_at(src, i, j));
      if (dst->data.ivp) dst->data.ivp[i + j * stride] = 0.0;
    }
  }
}

void real_to_complex_v(aRealVec* src, aVector* dst) {
  if (!src || !dst) return;
  const int64_t n = std::min(src->rows(), dst->rows());
  for (int64_t i = 0; i < n; ++i) {
    store_real_lazily(dst, i, real_at(src, i, 0));
    if (dst->data.ivp) dst->data.ivp[i] = 0.0;
  }
}

void renormalize_matrix_cols(aMatrix* A) {
  if (!A) return;
  const int64_t rows = A->rows();
  const int64_t stride = A->_anr;
  for (int64_t j = 0; j < A->cols(); ++j) {
    double sum = 0.0;
    for (int64_t i = 0; i < rows; ++i) {
      const double re = real_at(A, i, j);
      const double im = imag_at(A, i, j);
      sum += re * re + im * im;
    }
    const double norm = std::sqrt(sum);
    if (norm == 0.0) return;
    for (double* plane : {A->data.rvp, A->data.ivp}) {
      if (!plane) continue;
      double* column = plane + j * stride;
      for (int64_t i = 0; i < rows; ++i) column[i] /= norm;
    }
  }
}
