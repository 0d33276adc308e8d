// Copies, copies that add a missing plane, stacking, and packing of triangles.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "matrix_helpers_internal.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"

using namespace matrix_helpers_detail;

const char* matrix_copy(XfnCallContext* ctx, aMatrix* A, aMatrix*& out) {
  out = nullptr;
  if (!A) return keys::UNKNOWN_ERROR_CAPITAL;
  out = aMatrix::cp(ctx->gc, A, true);
  return out ? nullptr : keys::OUT_OF_MEMORY;
}

namespace {

// A packed copy of A with both planes; each plane is A's or all zero.
const char* copy_with_both_planes(XfnCallContext* ctx, aMatrix* A, bool keep_real, bool keep_imag,
                                  aMatrix*& out) {
  out = nullptr;
  if (!A) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t rows = A->rows();
  const int64_t cols = A->cols();
  aMatrix* r = new_array(ctx, rows, cols, true);
  if (!r) return keys::OUT_OF_MEMORY;
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) {
      const int64_t at = i + j * rows;
      if (keep_real) put_real(r, at, real_at(A, i, j));
      if (keep_imag && r->data.ivp) r->data.ivp[at] = imag_at(A, i, j);
    }
  }
  out = r;
  return nullptr;
}

// The parts side by side (beside) or stacked, over the real plane or both planes. The parts
// must agree in rows (beside) or columns (stacked).
bool stack(XfnCallContext* ctx, std::initializer_list<aMatrix*> parts, bool beside,
           bool both_planes, aMatrix*& out) {
  out = nullptr;
  const aMatrix* first = *parts.begin();
  int64_t rows = 0;
  int64_t cols = 0;
  for (const aMatrix* p : parts) {
    if (!p) return false;
    if (beside ? p->rows() != first->rows() : p->cols() != first->cols()) return false;
    rows = beside ? p->rows() : rows + p->rows();
    cols = beside ? cols + p->cols() : p->cols();
  }
  aMatrix* r = new_array(ctx, rows, cols, both_planes);
  if (!r) return false;
  int64_t row0 = 0;
  int64_t col0 = 0;
  for (const aMatrix* p : parts) {
    for (int64_t j = 0; j < p->cols(); ++j) {
      for (int64_t i = 0; i < p->rows(); ++i) {
        const int64_t at = (row0 + i) + (col0 + j) * rows;
        put_real(r, at, real_at(p, i, j));
        if (both_planes && r->data.ivp) r->data.ivp[at] = imag_at(p, i, j);
      }
    }
    (beside ? col0 : row0) += beside ? p->cols() : p->rows();
  }
  out = r;
  return true;
}

}  // namespace

const char* matrix_copy_add_real(XfnCallContext* ctx, aMatrix* A, aMatrix*& out) {
  return copy_with_both_planes(ctx, A, false, true, out);
}

const char* matrix_copy_add_imag(XfnCallContext* ctx, aMatrix* A, aMatrix*& out) {
  return copy_with_both_planes(ctx, A, true, false, out);
}

bool pack_two_rr(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out) {
  return stack(ctx, {A, B}, false, false, out);
}

bool pack_two_r(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out) {
  return stack(ctx, {A, B}, true, false, out);
}

bool pack_three_r(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix* C, aMatrix*& out) {
  return stack(ctx, {A, B, C}, true, false, out);
}

bool pack_three_c(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix* C, aMatrix*& out) {
  return stack(ctx, {A, B, C}, true, true, out);
}

const char* lower_matrix_2_vector(XfnCallContext* ctx, aMatrix* A, aVector*& out) {
  out = nullptr;
  if (!A || !A->data.rvp) return nullptr;
  if (is_empty(A)) return keys::INVALID_DIMENSION;
  if (A->rows() != A->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = A->rows();
  aMatrix* r = new_array(ctx, n * (n + 1) / 2, 1, false);
  if (!r) return keys::OUT_OF_MEMORY;
  int64_t k = 0;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j; i < n; ++i) put_real(r, k++, real_at(A, i, j));
  out = static_cast<aVector*>(r);
  return nullptr;
}

namespace {

// The order n of a packed triangle of `length` elements (n (n + 1) / 2 = length); 0 when the
// length is not such a number.
int64_t triangle_order(int64_t length) {
  if (length <= 0) return 0;
  auto n = static_cast<int64_t>((std::sqrt(8.0 * static_cast<double>(length) + 1.0) - 1.0) / 2.0);
  for (int64_t m = n > 1 ? n - 1 : 1; m <= n + 1; ++m)
    if (m * (m + 1) / 2 == length) return m;
  return 0;
}

}  // namespace

const char* vector_2_lower_matrix(XfnCallContext* ctx, aVector* v, aMatrix*& out) {
  out = nullptr;
  if (!v) return keys::UNKNOWN_ERROR_CAPITAL;
  // The order comes from the packed length, so every read stays inside the vector.
  const int64_t n = triangle_order(v->rows());
  if (n == 0) return keys::INVALID_DIMENSION;
  aMatrix* r = new_array(ctx, n, n, false);
  if (!r) return keys::OUT_OF_MEMORY;
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = i; j < n; ++j)
      put_real(r, j + i * n, real_at(v, i * (2 * n - i - 1) / 2 + j, 0));
  out = r;
  return nullptr;
}
