// Symmetry tests and the release of an all-zero imaginary plane.
#include <cstdint>

#include "gcext/ts_gc.h"
#include "matrix_helpers_internal.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"

using namespace matrix_helpers_detail;

const char* hermtest(aMatrix* A, bool& out) {
  out = false;
  if (!A) return keys::UNKNOWN_ERROR_CAPITAL;
  if (is_empty(A)) return keys::INVALID_DIMENSION;
  // A non-square array cannot equal its conjugate transpose.
  if (A->rows() != A->cols()) return nullptr;
  const int64_t n = A->rows();
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = j; i < n; ++i) {
      if (real_at(A, i, j) != real_at(A, j, i)) return nullptr;
      if (imag_at(A, i, j) != -imag_at(A, j, i)) return nullptr;
    }
  }
  out = true;
  return nullptr;
}

bool symmetry(aMatrix* A) {
  if (!A || A->rows() != A->cols()) return false;
  const int64_t n = A->rows();
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = j + 1; i < n; ++i) {
      if (real_at(A, i, j) != real_at(A, j, i)) return false;
      if (imag_at(A, i, j) != imag_at(A, j, i)) return false;
    }
  }
  return true;
}

bool imaginary_all_zero(const aMatrix* A) {
  const double* plane = A->data.ivp;
  if (!plane) return true;
  const int64_t stride = A->_anr;
  for (int64_t j = 0; j < A->cols(); ++j)
    for (int64_t i = 0; i < A->rows(); ++i)
      if (plane[i + j * stride] != 0.0) return false;  // a NaN is kept: not real
  return true;
}

bool pure_real(aMatrix* A) {
  if (!A || !imaginary_all_zero(A)) return false;
  double* plane = A->data.ivp;
  if (!plane) return true;
  A->data.ivp = nullptr;
  ts_release_block(plane);
  return true;
}
