// Work storage of the signal routines: a block from the library's heap, released with its scope.
#pragma once

#include <cstdint>

#include "numlib/utilities.h"
#include "typed.h"

namespace numlib {

template <class T>
class Buffer {
 public:
  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer() { release(); }
  // n elements; 6 for none, 4 beyond the library's size limit, 1 when memory is exhausted.
  _mutil_errcode alloc(int64_t n) {
    release();
    if (n <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
    const int64_t bytes = n * static_cast<int64_t>(sizeof(T));
    if (bytes / static_cast<int64_t>(sizeof(T)) != n || bytes > INT32_MAX)
      return MUTIL_ERR_ILLEGAL_SIZE;
    void* block = nullptr;
    if (const _mutil_errcode e = mutil_malloc(static_cast<int32_t>(bytes), &block)) return e;
    p_ = static_cast<T*>(block);
    n_ = n;
    return MUTIL_ERR_OK;
  }
  // The same, filled with value.
  _mutil_errcode fill(int64_t n, T value) {
    if (const _mutil_errcode e = alloc(n)) return e;
    for (int64_t i = 0; i < n; ++i) p_[i] = value;
    return MUTIL_ERR_OK;
  }
  void release() {
    if (p_) mutil_free(p_, 0);
    p_ = nullptr;
    n_ = 0;
  }
  T* get() { return p_; }
  T& operator[](int64_t i) { return p_[i]; }
  const T& operator[](int64_t i) const { return p_[i]; }
  int64_t size() const { return n_; }

 private:
  T* p_ = nullptr;
  int64_t n_ = 0;
};

// A typed matrix owned for the length of a scope.
template <class T>
class OwnedMatrix {
 public:
  OwnedMatrix() = default;
  OwnedMatrix(const OwnedMatrix&) = delete;
  OwnedMatrix& operator=(const OwnedMatrix&) = delete;
  ~OwnedMatrix() { buf_.release(); }
  _mutil_errcode alloc(int32_t rows, int32_t cols) {
    if (rows <= 0 || cols <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
    if (const _mutil_errcode e = buf_.alloc(int64_t{rows} * cols)) return e;
    m.nrow = rows;
    m.ncol = cols;
    m.nelem = rows * cols;
    m.data = buf_.get();
    return MUTIL_ERR_OK;
  }
  T& at(int64_t r, int64_t c) { return m.data[r * m.ncol + c]; }
  mutil_matrix<T> m{};

 private:
  Buffer<T> buf_;
};

// Element (r, c) of a row-ordered record, indices in 64 bits.
template <class M>
auto& at(M* m, int64_t r, int64_t c) {
  return m->data[r * m->ncol + c];
}

// A vector: one row or one column.
template <class M>
bool is_vector(const M* m) {
  return m->nrow == 1 || m->ncol == 1;
}

}  // namespace numlib
