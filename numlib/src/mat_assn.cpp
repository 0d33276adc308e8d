// Copies, fills, blocks, transposition, shifts and mirrors; input and output of one type.
#include <algorithm>
#include <utility>

#include "assign_kernels.h"
#include "numlib/assign.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode zeropad(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                       mutil_matrix<T>* out) {
  if (const _mutil_errcode e = assign_submat(in, 0, 0, ctx, out)) return e;
  Work work(ctx);
  const T zero{};
  for (int32_t i = 0; i < in->nrow; ++i) {
    std::fill(out->data + int64_t{i} * out->ncol + in->ncol, out->data + int64_t{i + 1} * out->ncol,
              zero);
    if (work.add(4.0 * (out->ncol - in->ncol))) return MUTIL_ERR_INTERRUPT;
  }
  for (int32_t i = in->nrow; i < out->nrow; ++i) {
    std::fill(out->data + int64_t{i} * out->ncol, out->data + int64_t{i + 1} * out->ncol, zero);
    if (work.add(4.0 * out->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode extract(const mutil_matrix<T>* in, int32_t r0, int32_t c0,
                       mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->data == out->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  const int64_t r1 = int64_t{r0} + out->nrow - 1;
  const int64_t c1 = int64_t{c0} + out->ncol - 1;
  if (r0 < 0 || r1 >= in->nrow || c0 < 0 || c1 >= in->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  Work work(ctx);
  for (int32_t c = 0; c < out->ncol; ++c) {
    for (int32_t k = 0; k < out->nrow; ++k)
      out->data[int64_t{k} * out->ncol + c] = in->data[(int64_t{r0} + k) * in->ncol + c0 + c];
    if (work.add(8.0 * (out->nrow - 1))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode transpose(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                         mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->data == out->data) {
    if (in->nrow != 1 && in->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
    std::swap(out->nrow, out->ncol);
    return MUTIL_ERR_OK;
  }
  if (out->nrow != in->ncol || out->ncol != in->nrow) return MUTIL_ERR_ILLEGAL_SIZE;
  Work work(ctx);
  for (int32_t i = 0; i < out->nrow; ++i) {
    for (int32_t j = 0; j < out->ncol; ++j)
      out->data[int64_t{i} * out->ncol + j] = in->data[int64_t{j} * in->ncol + i];
    if (work.add(8.0 * out->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode translate(const mutil_matrix<T>* in, int32_t dr, int32_t dc, T fill,
                         mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->data == out->data || !same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (dr == 0 && dc == 0) return assign(in, ctx, out);
  if (const _mutil_errcode e = assign_scalar(fill, ctx, out)) return e;
  const int64_t rows = in->nrow, cols = in->ncol;
  if (dr >= rows || -int64_t{dr} >= rows || dc >= cols || -int64_t{dc} >= cols)
    return MUTIL_ERR_OK;
  const int64_t first_col = std::max<int64_t>(0, -int64_t{dc});
  const int64_t last_col = std::min<int64_t>(cols, cols - dc);  // exclusive
  Work work(ctx);
  for (int64_t i = std::max<int64_t>(0, -int64_t{dr}); i < std::min<int64_t>(rows, rows - dr);
       ++i) {
    for (int64_t j = first_col; j < last_col; ++j)
      out->data[(i + dr) * cols + j + dc] = in->data[i * cols + j];
    if (work.add(8.0 * static_cast<double>(last_col - first_col + 1))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode flip_left_right(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                               mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t cols = in->ncol;
  Work work(ctx);
  for (int64_t r = 0; r < in->nrow; ++r) {
    const T* a = in->data + r * cols;
    T* b = out->data + r * cols;
    for (int64_t k = 0; k < (cols + 1) / 2; ++k) {
      const T t = a[k];
      b[k] = a[cols - 1 - k];
      b[cols - 1 - k] = t;
    }
    if (work.add(8.0 * cols)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode flip_up_down(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                            mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t rows = in->nrow, cols = in->ncol;
  Work work(ctx);
  for (int64_t k = 0; k < (rows + 1) / 2; ++k) {
    const T* a = in->data + k * cols;
    const T* z = in->data + (rows - 1 - k) * cols;
    T* b = out->data + k * cols;
    T* y = out->data + (rows - 1 - k) * cols;
    for (int64_t j = 0; j < cols; ++j) {
      const T t = a[j];
      b[j] = z[j];
      y[j] = t;
    }
    if (work.add(8.0 * cols)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

bool is_real(int32_t type) { return type == MUTIL_UINT8 || (type >= 2 && type <= 7); }
bool is_any(int32_t type) { return type == MUTIL_UINT8 || (type >= 2 && type <= 8); }

// The checks of the universal routines with input and output: 2, then 5.
template <class F>
_mutil_errcode unary(const _univ_mat* in, _univ_mat* out, bool complex_served, F&& f) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (in->type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!(complex_served ? is_any(in->type) : is_real(in->type))) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_all(in->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return f(view<T>(in), view<T>(out));
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_assign(const _univ_mat* in, mutil_interrupt_context* ctx, _univ_mat* out) {
  return unary(in, out, false, [&](auto a, auto b) { return assign(a, ctx, b); });
}

_mutil_errcode matuniv_assign_scalar(_univ_scalar value, mutil_interrupt_context* ctx,
                                     _univ_mat* out) {
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (value.type != out->type || !is_any(out->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_all(out->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return assign_scalar(scalar_as<T>(value), ctx, view<T>(out));
  });
}

_mutil_errcode matuniv_assign_zeropad(const _univ_mat* in, mutil_interrupt_context* ctx,
                                      _univ_mat* out) {
  return unary(in, out, false, [&](auto a, auto b) { return zeropad(a, ctx, b); });
}

_mutil_errcode matuniv_assign_submat(const _univ_mat* in, int32_t row, int32_t col,
                                     mutil_interrupt_context* ctx, _univ_mat* out) {
  return unary(in, out, true, [&](auto a, auto b) { return assign_submat(a, row, col, ctx, b); });
}

_mutil_errcode matuniv_extract(const _univ_mat* in, int32_t row, int32_t col,
                               mutil_interrupt_context* ctx, _univ_mat* out) {
  return unary(in, out, true, [&](auto a, auto b) { return extract(a, row, col, ctx, b); });
}

_mutil_errcode matuniv_transpose(const _univ_mat* in, mutil_interrupt_context* ctx,
                                 _univ_mat* out) {
  return unary(in, out, true, [&](auto a, auto b) { return transpose(a, ctx, b); });
}

_mutil_errcode matuniv_translate(const _univ_mat* in, int32_t drow, int32_t dcol,
                                 _univ_scalar fill, mutil_interrupt_context* ctx,
                                 _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (fill.type != in->type) return MUTIL_ERR_ILLEGAL_TYPE;
  return unary(in, out, false, [&](auto a, auto b) {
    using T = std::remove_pointer_t<decltype(b)>;
    return translate(a, drow, dcol, scalar_as<std::remove_pointer_t<decltype(T::data)>>(fill),
                     ctx, b);
  });
}

_mutil_errcode matuniv_flip_left_right(const _univ_mat* in, mutil_interrupt_context* ctx,
                                       _univ_mat* out) {
  return unary(in, out, true, [&](auto a, auto b) { return flip_left_right(a, ctx, b); });
}

_mutil_errcode matuniv_flip_up_down(const _univ_mat* in, mutil_interrupt_context* ctx,
                                    _univ_mat* out) {
  return unary(in, out, true, [&](auto a, auto b) { return flip_up_down(a, ctx, b); });
}

#define NUMLIB_ASSIGN_ALL(P, M, T)                                                           \
  NUMLIB_ENTRY_AT(P, assign_submat, M, assign_submat)                                        \
  NUMLIB_ENTRY_AT(P, extract, M, extract)                                                    \
  NUMLIB_ENTRY_1(P, transpose, M, transpose)                                                 \
  NUMLIB_ENTRY_1(P, flip_left_right, M, flip_left_right)                                     \
  NUMLIB_ENTRY_1(P, flip_up_down, M, flip_up_down)
#define NUMLIB_ASSIGN_REAL(P, M, T)                                                          \
  NUMLIB_ENTRY_1(P, assign, M, assign)                                                       \
  _mutil_errcode P##_assign_scalar(T value, mutil_interrupt_context* ctx, M* out) {          \
    return assign_scalar(value, ctx, out);                                                   \
  }                                                                                          \
  NUMLIB_ENTRY_1(P, assign_zeropad, M, zeropad)                                              \
  _mutil_errcode P##_translate(const M* in, int32_t drow, int32_t dcol, T fill,              \
                               mutil_interrupt_context* ctx, M* out) {                       \
    return translate(in, drow, dcol, fill, ctx, out);                                        \
  }
NUMLIB_ALL_TYPES(NUMLIB_ASSIGN_ALL)
NUMLIB_REAL_TYPES(NUMLIB_ASSIGN_REAL)

_mutil_errcode matcpx_assign_scalar(double re, double im, mutil_interrupt_context* ctx,
                                    _cpx_mat* out) {
  return assign_scalar(dcomplex{re, im}, ctx, out);
}

}  // extern "C"
