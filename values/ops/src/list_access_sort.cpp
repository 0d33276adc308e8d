// Sorting vectors, and the rows or columns of a matrix by one column or row.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "valueops/nan_last_order.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/embedded_queries.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/work_arrays.h"
#include "valueops/constructors.h"
#include "valueops/executors.h"
#include "valueops/list_access.h"

namespace {

BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}

aMatrix* error_matrix(XfnCallContext* ctx, const char* key, int argno = 0) {
  return reinterpret_cast<aMatrix*>(mkError(ctx->gc, key, argno, 0));
}
aMatrix* out_of_memory() { return reinterpret_cast<aMatrix*>(sError_OutOfMemory); }

// A scratch array of at least one item.
template <class T>
struct Scratch : work_arrays::Scratch<T> {
  explicit Scratch(uint64_t n) : work_arrays::Scratch<T>(n == 0 ? 1 : n) {}
};

// Heapsort of index[0 .. n-1] into ascending order of less(). No comparison result can make
// it run past the array, whatever the keys (NaN included).
template <class Less>
void heapsort(int* index, int n, Less less) {
  auto sift_down = [&](int root, int end) {
    while (2 * root + 1 < end) {
      int child = 2 * root + 1;
      if (child + 1 < end && less(index[child], index[child + 1])) ++child;
      if (!less(index[root], index[child])) return;
      std::swap(index[root], index[child]);
      root = child;
    }
  };
  for (int start = n / 2 - 1; start >= 0; --start) sift_down(start, n);
  for (int end = n - 1; end > 0; --end) {
    std::swap(index[0], index[end]);
    sift_down(0, end);
  }
}

// Which keys a row or column holds: all numbers or all strings; else the message key.
const char* classify(const double* keys, int n, bool& strings) {
  auto is_string = [](double word) { return kind_of(embedded_value(word)) == Str; };
  strings = is_embedded(keys[0]) && is_string(keys[0]);
  for (int k = 0; k < n; ++k) {
    if (!is_embedded(keys[k])) {
      if (strings) return keys::CANNOT_MIX_WHEN_SORTING;
    } else if (!is_string(keys[k])) {
      return keys::MAY_NOT_BE_NESTED;
    } else if (!strings) {
      return keys::CANNOT_MIX_WHEN_SORTING;
    }
  }
  return nullptr;
}

// Arrays stored in the result are held by it as well as by M.
void mark_nested_shared(const sMatrix* m) {
  const int64_t n = static_cast<int64_t>(m->data.dims[0]) * m->data.dims[1];
  for (int64_t k = 0; k < n; ++k) {
    sAnyval* v = embedded_value(m->data.rvp[k]);
    const BaseType kind = kind_of(v);
    if (kind == Mat || kind == UMat) {
      auto* nested = reinterpret_cast<sMatrix*>(v);
      ++nested->_copy_on_write_info;
      nested->_flags |= MATRIX_SHARED;
    }
  }
}

// The whole number that a number accepted by isInteger stands for (it may lie up to 1e-10
// below it).
double whole(double x) { return std::floor(x + 0.1); }

}  // namespace

void permute_by_index(int rows, int ld, int columns, const double* source, double* destination,
                      const int* index, int mode) {
  if (mode == SORT_COLUMNS_BY_ROW) {
    for (int k = 0; k < columns; ++k)
      std::memcpy(destination + static_cast<int64_t>(k) * rows,
                  source + static_cast<int64_t>(index[k]) * ld, sizeof(double) * rows);
    return;
  }
  for (int j = 0; j < columns; ++j) {
    const double* from = source + static_cast<int64_t>(j) * ld;
    double* to = destination + static_cast<int64_t>(j) * rows;
    for (int k = 0; k < rows; ++k) to[k] = from[index[k]];
  }
}

aMatrix* sort_by_key(XfnCallContext* ctx, aMatrix* m, int key, int mode) {
  const double* real = m->data.rvp;
  const double* imag = m->data.ivp;
  if (real == nullptr && imag == nullptr) return m;
  const int rows = m->rows();
  const int cols = m->cols();
  const bool by_column = mode != SORT_COLUMNS_BY_ROW;
  const int n = by_column ? rows : cols;
  if (key < 0 || key >= (by_column ? cols : rows)) return error_matrix(ctx, keys::INDEX_OUT_OF_BOUNDS);
  if (n <= 1) return aMatrix::cp(ctx->gc, m, true);

  Scratch<double> keys(n);
  Scratch<int> index(n);
  if (keys.get() == nullptr || index.get() == nullptr) return out_of_memory();
  const double* plane = real != nullptr ? real : imag;
  const int64_t ld = m->_anr;
  for (int k = 0; k < n; ++k) {
    keys.get()[k] = by_column ? plane[key * ld + k] : plane[key + k * ld];
    index.get()[k] = k;
  }

  // Only the real plane holds embedded values.
  bool strings = false;
  if (real != nullptr) {
    if (const char* problem = classify(keys.get(), n, strings)) return error_matrix(ctx, problem);
  }
  if (strings) {
    Scratch<const char*> texts(n);
    if (texts.get() == nullptr) return out_of_memory();
    for (int k = 0; k < n; ++k) {
      const char* text = as<sString>(embedded_value(keys.get()[k]))->data.val;
      texts.get()[k] = text != nullptr ? text : "";
    }
    // strcmp compares as unsigned characters.
    heapsort(index.get(), n,
             [&](int a, int b) { return std::strcmp(texts.get()[a], texts.get()[b]) < 0; });
  } else {
    const double* k = keys.get();
    // Quiet comparison with NaN keys after every number: the order stays strict and weak, so
    // the result is sorted whatever the keys.
    heapsort(index.get(), n, [&](int a, int b) {
      return xfn_detail::number_before(plain_number(k[a]), plain_number(k[b]));
    });
  }

  const int32_t count = rows * cols;
  double* out_real = nullptr;
  double* out_imag = nullptr;
  if (!allocate_planes(ctx->gc, real != nullptr, imag != nullptr, out_real, out_imag,
                       static_cast<uint32_t>(count) * 8))
    return out_of_memory();
  const int permute_mode = by_column ? SORT_ROWS_BY_COLUMN : SORT_COLUMNS_BY_ROW;
  if (real != nullptr)
    permute_by_index(rows, m->_anr, cols, real, out_real, index.get(), permute_mode);
  if (imag != nullptr)
    permute_by_index(rows, m->_anr, cols, imag, out_imag, index.get(), permute_mode);

  sMatrix* result = nullptr;
  if (FAILED(ctx->gc->mkMatrix(&result, out_real, out_imag, rows, cols, count * 8)) ||
      result == nullptr) {
    release_plane(ctx->gc, true, out_real);
    release_plane(ctx->gc, true, out_imag);
    return out_of_memory();
  }
  result->_flags |= m->_flags & MATRIX_HAS_EMBEDDED;
  if (out_real != nullptr && (m->_flags & MATRIX_HAS_EMBEDDED)) mark_nested_shared(result);
  return static_cast<aMatrix*>(result);
}

aMatrix* sort(XfnCallContext* ctx, aMatrix* v) { return sort_by_key(ctx, v, 0, SORT_VECTOR); }

Anyval* sort(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (kind_of(v) != Mat || as<sMatrix>(v)->data.dims[1] != 1)
      return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::MUST_BE_VECTOR, 1, 0));
    return reinterpret_cast<Anyval*>(sort(ctx, as<aMatrix>(v)));
  });
}

Anyval* rsort(XfnCallContext* ctx, Anyval* m, Anyval* i, Anyval* origin) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    auto fail = [&](const char* key, int argno) {
      return reinterpret_cast<Anyval*>(mkError(ctx->gc, key, argno, 0));
    };
    if (kind_of(m) != Mat) return fail(keys::MUST_BE_ARRAY, 1);
    if (kind_of(i) != Num) return fail(keys::NON_SCALAR_VALUE, 2);
    if (kind_of(origin) != Num || as<sComplex>(origin)->data.ip != 0.0)
      return fail(keys::ILLEGAL_ORIGIN, 0);
    if (!isInteger(ctx, as<aComplex>(i))) return fail(keys::MUST_BE_INTEGER, 2);
    aMatrix* matrix = as<aMatrix>(m);
    const double r = whole(as<sComplex>(i)->data.rp) - as<sComplex>(origin)->data.rp;
    if (!(r >= 0 && r <= matrix->rows() - 1)) return fail(keys::INDEX_OUT_OF_BOUNDS, 1);
    const int key = static_cast<int>(r);
    if (row_contains_ptrs(matrix, key)) {
      const int kind = row_is_pure_string(matrix, key);
      if (kind == 1) return fail(keys::MAY_NOT_BE_NESTED, 1);
      if (kind == 2) return fail(keys::CANNOT_MIX_WHEN_SORTING, 1);
    }
    return reinterpret_cast<Anyval*>(sort_by_key(ctx, matrix, key, SORT_COLUMNS_BY_ROW));
  });
}
