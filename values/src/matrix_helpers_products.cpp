// Products, transposes, linear combinations and vector operations over real planes.
#include <cmath>
#include <cstdint>

#include "matrix_helpers_internal.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"

using namespace matrix_helpers_detail;

const char* MMprod(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out) {
  out = nullptr;
  if (!A || !B) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t rows = A->rows();
  const int64_t cols = B->cols();
  const int64_t inner = A->cols();
  // The added imaginary plane stays zero: only the real product is formed.
  aMatrix* r = new_array(ctx, rows, cols, A->data.ivp || B->data.ivp);
  if (!r) return keys::OUT_OF_MEMORY;
  out = r;
  if (inner != B->rows()) return keys::ARRAY_SIZE_MISMATCH;
  const double* a = A->data.rvp;
  const double* b = B->data.rvp;
  if (!a || !b) return nullptr;  // an absent plane: the product is zero
  double* c = r->data.rvp;
  const int64_t sa = A->_anr;
  const int64_t sb = B->_anr;
  // Column j of the product accumulates A(:, k) B(k, j) for k = 0, 1, ...: each element is
  // the sum over k in order, starting from 0.
  for (int64_t j = 0; j < cols; ++j) {
    double* cj = c + j * rows;
    for (int64_t k = 0; k < inner; ++k) {
      const double bkj = b[k + j * sb];
      const double* ak = a + k * sa;
      for (int64_t i = 0; i < rows; ++i) cj[i] += ak[i] * bkj;
    }
  }
  return nullptr;
}

const char* MVprod(XfnCallContext* ctx, aMatrix* A, aVector* v, aVector*& out) {
  out = nullptr;
  if (!A || !v) return keys::UNKNOWN_ERROR_CAPITAL;
  if (is_empty(A) || is_empty(v)) return keys::INVALID_DIMENSION;
  const int64_t rows = A->rows();
  const int64_t n = A->cols();
  if (n != v->rows()) return keys::ARRAY_SIZE_MISMATCH;
  aMatrix* r = new_array(ctx, rows, 1, false);
  if (!r) return keys::OUT_OF_MEMORY;
  double* c = r->data.rvp;
  for (int64_t k = 0; k < n; ++k) {
    const double vk = real_at(v, k, 0);
    for (int64_t i = 0; i < rows; ++i) c[i] += real_at(A, i, k) * vk;
  }
  out = static_cast<aVector*>(r);
  return nullptr;
}

const char* Vscalpr(aVector* v, aVector* w, double& out) {
  if (!v || !w) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t n = v->rows();
  if (n <= 0 || w->rows() <= 0) return keys::INVALID_DIMENSION;
  if (n != w->rows()) return keys::ARRAY_SIZE_MISMATCH;
  double sum = 0.0;
  for (int64_t k = 0; k < n; ++k) sum += real_at(v, k, 0) * real_at(w, k, 0);
  out = sum;
  return nullptr;
}

const char* Vcopy(XfnCallContext* ctx, aVector* v, aVector*& out) {
  out = nullptr;
  if (!v) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t n = v->rows();
  aMatrix* r = new_array(ctx, n, 1, false);
  if (!r) return keys::OUT_OF_MEMORY;
  for (int64_t k = 0; k < n; ++k) put_real(r, k, real_at(v, k, 0));
  out = static_cast<aVector*>(r);
  return nullptr;
}

double Vnorm2(aVector* v) {
  if (!v) return 0.0;
  double sum = 0.0;
  for (int64_t k = 0; k < v->rows(); ++k) {
    const double x = real_at(v, k, 0);
    sum += x * x;
  }
  return std::sqrt(sum);
}

const char* Mtrans(XfnCallContext* ctx, aMatrix* A, aMatrix*& out) {
  out = nullptr;
  if (!A) return keys::UNKNOWN_ERROR_CAPITAL;
  if (is_empty(A)) return keys::INVALID_DIMENSION;
  const int64_t rows = A->rows();
  const int64_t cols = A->cols();
  aMatrix* r = new_array(ctx, cols, rows, false);
  if (!r) return keys::OUT_OF_MEMORY;
  if (A->data.rvp) {
    for (int64_t j = 0; j < cols; ++j)
      for (int64_t i = 0; i < rows; ++i) put_real(r, j + i * cols, real_at(A, i, j));
  }
  out = r;
  return nullptr;
}

const char* Mvector(XfnCallContext* ctx, double a, aMatrix* A, double b, aMatrix* B,
                    aMatrix*& out) {
  out = nullptr;
  if (!A || (!B && b != 0.0)) return keys::UNKNOWN_ERROR_CAPITAL;
  if (is_empty(A) || (B && is_empty(B))) return keys::INVALID_DIMENSION;
  const int64_t rows = A->rows();
  const int64_t cols = A->cols();
  if (b != 0.0 && (B->rows() != rows || B->cols() != cols)) return keys::ARRAY_SIZE_MISMATCH;
  aMatrix* r = new_array(ctx, rows, cols, false);
  if (!r) return keys::OUT_OF_MEMORY;
  double* c = r->data.rvp;
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) {
      const double term = a * real_at(A, i, j);
      c[i + j * rows] = b == 0.0 ? term : term + b * real_at(B, i, j);
    }
  }
  out = r;
  return nullptr;
}
