// LU decomposition (Crout, implicit row scaling), solve by substitution, inverse.
#include <cmath>
#include <utility>

#include "assign_kernels.h"
#include "numlib/linear.h"
#include "numlib/matrix.h"

using namespace numlib;

namespace {

constexpr double TINY = 1e-20;

// Frees a typed matrix on every return path.
template <class T>
struct Owned {
  mutil_matrix<T> m{};
  ~Owned() { typed_free(&m); }
};

}  // namespace

extern "C" {

_mutil_errcode matdbl_lu_decomposition(const _dbl_mat* a, mutil_interrupt_context* ctx,
                                       _s32_mat* pivot, _dbl_mat* lu) {
  if (const _mutil_errcode e = validate_all(a, pivot, lu)) return e;
  const int64_t n = a->nrow;
  if (a->ncol != n || pivot->nrow != n || pivot->ncol != 1 || lu->nrow != n || lu->ncol != n)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (lu->data != a->data)
    if (const _mutil_errcode e = assign(a, ctx, lu)) return e;
  double* m = lu->data;
  auto at = [&](int64_t i, int64_t j) -> double& { return m[i * n + j]; };
  Owned<double> vv;
  if (const _mutil_errcode e = typed_malloc(&vv.m, static_cast<int32_t>(n), 1)) return e;
  for (int64_t i = 0; i < n; ++i) {
    double big = 0;
    for (int64_t k = 0; k < n; ++k)
      if (std::fabs(at(i, k)) > big) big = std::fabs(at(i, k));
    if (big == 0) return MUTIL_ERR_SINGULAR_MATRIX;
    vv.m.data[i] = 1 / big;
  }
  Work work(ctx);
  bool singular = false;
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < j; ++i) {
      double s = at(i, j);
      for (int64_t k = 0; k < i; ++k) s -= at(i, k) * at(k, j);
      at(i, j) = s;
    }
    double big = 0;
    int64_t imax = j;
    for (int64_t i = j; i < n; ++i) {
      double s = at(i, j);
      for (int64_t k = 0; k < j; ++k) s -= at(i, k) * at(k, j);
      at(i, j) = s;
      if (vv.m.data[i] * std::fabs(s) >= big) {
        big = vv.m.data[i] * std::fabs(s);
        imax = i;
      }
    }
    if (imax != j) {
      for (int64_t k = 0; k < n; ++k) std::swap(at(imax, k), at(j, k));
      vv.m.data[imax] = vv.m.data[j];
    }
    pivot->data[j] = static_cast<int32_t>(imax);
    // A pivot that is exactly zero after elimination: the matrix is singular. The
    // decomposition is completed with TINY so that its layout stays usable, and 12 answered.
    if (!(at(j, j) < 0 || at(j, j) > 0)) {
      at(j, j) = TINY;
      singular = true;
    }
    if (j != n - 1) {
      const double d = 1 / at(j, j);
      for (int64_t i = j + 1; i < n; ++i) at(i, j) *= d;
    }
    if (work.add(20.0 * double(n) * double(n))) return MUTIL_ERR_INTERRUPT;
  }
  return singular ? MUTIL_ERR_SINGULAR_MATRIX : MUTIL_ERR_OK;
}

_mutil_errcode matdbl_lu_solve(const _dbl_mat* lu, const _dbl_mat* b, const _s32_mat* pivot,
                               mutil_interrupt_context* ctx, _dbl_mat* x) {
  if (const _mutil_errcode e = validate_all(lu, b, pivot, x)) return e;
  const int64_t n = lu->nrow;
  if (lu->ncol != n) return MUTIL_ERR_ILLEGAL_SIZE;
  if (b->nrow != n || b->ncol != 1 || pivot->nrow != n || pivot->ncol != 1 || x->nrow != n ||
      x->ncol != 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  // Pivot entries index rows: one outside 0 ... n - 1 cannot come from a decomposition.
  for (int64_t i = 0; i < n; ++i)
    if (pivot->data[i] < 0 || pivot->data[i] >= n) return MUTIL_ERR_ILLEGAL_VALUE;
  if (x->data != b->data)
    if (const _mutil_errcode e = assign(b, ctx, x)) return e;
  const double* m = lu->data;
  double* v = x->data;
  int64_t ii = -1;
  for (int64_t i = 0; i < n; ++i) {
    const int64_t p = pivot->data[i];
    double s = v[p];
    v[p] = v[i];
    if (ii >= 0) {
      for (int64_t k = ii; k < i; ++k) s -= m[i * n + k] * v[k];
    } else if (std::fabs(s) > TINY) {
      ii = i;
    }
    v[i] = s;
  }
  Work work(ctx);
  if (work.add(double(n) * (3.0 * double(n) + 5))) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = n - 1; i >= 0; --i) {
    double s = v[i];
    for (int64_t k = i + 1; k < n; ++k) s -= m[i * n + k] * v[k];
    const double d = m[i * n + i];
    if (!(d < 0 || d > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
    v[i] = s / d;
  }
  return work.add(3.0 * double(n) * double(n)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode matdbl_inverse(const _dbl_mat* a, mutil_interrupt_context* ctx,
                              _dbl_mat* inverse) {
  if (const _mutil_errcode e = validate_all(a, inverse)) return e;
  const int32_t n = a->nrow;
  if (a->ncol != n || !same_shape(a, inverse)) return MUTIL_ERR_ILLEGAL_SIZE;
  Owned<double> lu;
  Owned<int32_t> pivot;
  if (const _mutil_errcode e = typed_malloc(&lu.m, n, n)) return e;
  if (const _mutil_errcode e = typed_malloc(&pivot.m, n, 1)) return e;
  if (const _mutil_errcode e = matdbl_lu_decomposition(a, ctx, &pivot.m, &lu.m)) return e;
  Owned<double> col;
  if (const _mutil_errcode e = typed_malloc(&col.m, n, 1)) return e;
  for (int32_t i = 0; i < n; ++i) {
    if (const _mutil_errcode e = assign_scalar(0.0, ctx, &col.m)) return e;
    col.m.data[i] = 1;
    if (const _mutil_errcode e = matdbl_lu_solve(&lu.m, &col.m, &pivot.m, ctx, &col.m)) return e;
    if (const _mutil_errcode e = assign_submat(&col.m, 0, i, ctx, inverse)) return e;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode matuniv_lu_decomposition(const _univ_mat* a, mutil_interrupt_context* ctx,
                                        _univ_mat* pivot, _univ_mat* lu) {
  if (!a || !pivot || !lu) return MUTIL_ERR_NULL_POINTER;
  if (a->type != MUTIL_DOUBLE || lu->type != MUTIL_DOUBLE || pivot->type != MUTIL_SINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return matdbl_lu_decomposition(view<double>(a), ctx, view<int32_t>(pivot), view<double>(lu));
}

_mutil_errcode matuniv_lu_solve(const _univ_mat* lu, const _univ_mat* b, const _univ_mat* pivot,
                                mutil_interrupt_context* ctx, _univ_mat* x) {
  if (!lu || !b || !pivot || !x) return MUTIL_ERR_NULL_POINTER;
  if (lu->type != MUTIL_DOUBLE || b->type != MUTIL_DOUBLE || x->type != MUTIL_DOUBLE ||
      pivot->type != MUTIL_SINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return matdbl_lu_solve(view<double>(lu), view<double>(b), view<int32_t>(pivot), ctx,
                         view<double>(x));
}

NUMLIB_ON_DOUBLES(matuniv_inverse, matdbl_inverse)

}  // extern "C"
