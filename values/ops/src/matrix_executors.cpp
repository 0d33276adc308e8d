// Executors on matrices: elements with a number, a number with elements, element by element,
// and the recursive form that descends into embedded matrices.
#include <cmath>
#include <cstdint>
#include <limits>

#include "valuehelpers/builtin_entry.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/executors.h"

namespace {

// An engine-owned matrix flag that the recursive form carries from operand to result.
constexpr int32_t ENGINE_FLAG_256 = 256;

// A matrix operand: its planes (either may be absent) and shape.
struct Operand {
  const double* re;
  const double* im;
  int64_t stride;
  int rows;
  int cols;

  explicit Operand(const aMatrix* m)
      : re(m->data.rvp), im(m->data.ivp), stride(m->_anr), rows(m->rows()), cols(m->cols()) {}

  int64_t at(int i, int j) const { return static_cast<int64_t>(j) * stride + i; }
  // A missing plane reads as 0.
  scalar_val element(int i, int j) const {
    const int64_t k = at(i, j);
    return {re != nullptr ? re[k] : 0.0, im != nullptr ? im[k] : 0.0};
  }
};

// The planes of a result; released on every exit unless a matrix adopted them.
class ResultPlanes {
 public:
  ResultPlanes(ItsAllocator* gc, int rows, int cols) : gc_(gc), rows_(rows) {
    // Compact planes: the byte size must fit the matrix record and the allocator's count.
    const int64_t n = static_cast<int64_t>(rows) * cols;
    if (rows < 0 || cols < 0 || n > std::numeric_limits<int32_t>::max() / 8)
      throw keys::SIZE_TOO_LARGE;
    size_ = static_cast<uint32_t>(n * 8);
  }
  ~ResultPlanes() {
    release_plane(gc_, true, re_);
    release_plane(gc_, true, im_);
  }
  ResultPlanes(const ResultPlanes&) = delete;
  ResultPlanes& operator=(const ResultPlanes&) = delete;

  bool allocate(bool need_real, bool need_imag) {
    return allocate_planes(gc_, need_real, need_imag, re_, im_, size_);
  }

  bool has_real() const { return re_ != nullptr; }
  // Stores the parts into the planes that exist. A NaN is stored as the default NaN, so no
  // result element can carry the pattern of an embedded reference.
  void store(int i, int j, const scalar_val& v) {
    const int64_t k = static_cast<int64_t>(j) * rows_ + i;
    if (re_ != nullptr) re_[k] = std::isnan(v.rp) ? std::numeric_limits<double>::quiet_NaN() : v.rp;
    if (im_ != nullptr) im_[k] = std::isnan(v.ip) ? std::numeric_limits<double>::quiet_NaN() : v.ip;
  }
  // Stores an element word as it is (an embedded reference) and the imaginary part.
  void store_word(int i, int j, double word, double imag) {
    const int64_t k = static_cast<int64_t>(j) * rows_ + i;
    re_[k] = word;
    if (im_ != nullptr) im_[k] = imag;
  }

  // The result matrix over the planes, which it adopts; "out of memory" without a record.
  aMatrix* adopt(int cols) {
    sMatrix* m = nullptr;
    if (FAILED(gc_->mkMatrix(&m, re_, im_, rows_, cols, static_cast<int32_t>(size_))) ||
        m == nullptr)
      return out_of_memory();
    re_ = nullptr;
    im_ = nullptr;
    return static_cast<aMatrix*>(m);
  }

  aMatrix* out_of_memory() const {
    return reinterpret_cast<aMatrix*>(mkError(gc_, keys::OUT_OF_MEMORY, 0, 0));
  }

 private:
  ItsAllocator* gc_;
  int rows_;
  uint32_t size_ = 0;
  double* re_ = nullptr;
  double* im_ = nullptr;
};

aMatrix* error_matrix(ItsAllocator* gc, const char* key) {
  return reinterpret_cast<aMatrix*>(mkError(gc, key, 0, 0));
}

// The planes that elements of m combined with z by a product or quotient can fill; a real
// plane when none would be (every matrix has at least one plane).
struct PlaneNeeds {
  bool real, imag;
};
PlaneNeeds planes_needed(const Operand& m, const scalar_val& z) {
  const bool has_re = m.re != nullptr;
  const bool has_im = m.im != nullptr;
  const bool real = (has_re && z.rp != 0) || (has_im && z.ip != 0);
  const bool imag = (has_im && z.rp != 0) || (has_re && z.ip != 0);
  return {real || !imag, imag};
}

bool holds_embedded(const Operand& m) {
  if (m.re == nullptr) return false;
  for (int j = 0; j < m.cols; ++j)
    for (int i = 0; i < m.rows; ++i)
      if (is_embedded(m.re[m.at(i, j)])) return true;
  return false;
}

aMatrix* matrix_with_number(ItsAllocator* gc, BinaryKernel kernel, aMatrix* matrix,
                            const scalar_val& z) {
  const Operand m(matrix);
  const PlaneNeeds need = planes_needed(m, z);
  ResultPlanes out(gc, m.rows, m.cols);
  if (!out.allocate(need.real, need.imag)) return out.out_of_memory();
  for (int j = 0; j < m.cols; ++j)
    for (int i = 0; i < m.rows; ++i) {
      scalar_val r{};
      kernel(r, m.element(i, j), z);
      out.store(i, j, r);
    }
  return out.adopt(m.cols);
}

// The recursive form without its guard: one guard covers the whole descent, so a fault
// anywhere ends the whole operation. An error value found below is handed up as it is.
aMatrix* recursive_with_number(ItsAllocator* gc, BinaryKernel kernel, aMatrix* matrix,
                               const scalar_val& z) {
  const Operand m(matrix);
  const PlaneNeeds need = planes_needed(m, z);
  ResultPlanes out(gc, m.rows, m.cols);
  // Embedded values live in the real plane, so a result that keeps them needs one.
  if (!out.allocate(need.real || holds_embedded(m), need.imag)) return out.out_of_memory();
  for (int j = 0; j < m.cols; ++j)
    for (int i = 0; i < m.rows; ++i) {
      const double word = m.re != nullptr ? m.re[m.at(i, j)] : 0.0;
      if (!is_embedded(word)) {
        scalar_val r{};
        kernel(r, m.element(i, j), z);
        out.store(i, j, r);
        continue;
      }
      Anyval* value = static_cast<Anyval*>(embedded_value(word));
      if (is_pseudo_pointer(value)) return error_matrix(gc, keys::MAY_NOT_BE_NESTED);
      if (value->type == Str) {
        out.store_word(i, j, word, m.element(i, j).ip);
      } else if (value->type == Mat) {
        aMatrix* nested = recursive_with_number(gc, kernel, as<aMatrix>(value), z);
        if (nested->type == Err) return nested;
        // Stored inside another matrix: shared from now on.
        ++nested->_copy_on_write_info;
        nested->_flags |= MATRIX_SHARED;
        out.store_word(i, j, make_embedded(reinterpret_cast<sAnyval*>(nested)), 0.0);
      } else {
        return error_matrix(gc, keys::MAY_NOT_BE_NESTED);
      }
    }
  aMatrix* result = out.adopt(m.cols);
  if (result->type != Err)
    result->_flags |= MATRIX_HAS_EMBEDDED | (matrix->_flags & ENGINE_FLAG_256);
  return result;
}

}  // namespace

bool allocate_planes(ItsAllocator* gc, bool need_real, bool need_imag, double*& real,
                     double*& imag, uint32_t size) {
  real = nullptr;
  imag = nullptr;
  const int32_t n = static_cast<int32_t>(size / 8);
  // mkDblVec may also throw ("size too large"): the first plane goes back before it passes.
  auto plane = [&](double*& out) {
    double* p = nullptr;
    try {
      if (FAILED(gc->mkDblVec(&p, n))) p = nullptr;
    } catch (...) {
      release_plane(gc, true, real);
      throw;
    }
    out = p;
    return p != nullptr || n == 0;
  };
  if (need_real && !plane(real)) return false;
  if (need_imag && !plane(imag)) {
    release_plane(gc, true, real);
    return false;
  }
  return true;
}

void release_plane(ItsAllocator* gc, bool flag, double*& plane) {
  if (flag && plane != nullptr) aMatrix::delObj(gc, plane);
  plane = nullptr;
}

aMatrix* ExecuteBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aMatrix* m, aComplex* z) {
  return guarded_fp(gc, [&] { return matrix_with_number(gc, kernel, m, z->data); });
}

aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* m, aComplex* z) {
  return ExecuteBinaryOp(ctx->gc, kernel, m, z);
}

aMatrix* ExecuteRecursiveBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aMatrix* m,
                                  aComplex* z) {
  return guarded_fp(gc, [&] { return recursive_with_number(gc, kernel, m, z->data); });
}

aMatrix* ExecuteRecursiveBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* m,
                                  aComplex* z) {
  return ExecuteRecursiveBinaryOp(ctx->gc, kernel, m, z);
}

aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aComplex* z, aMatrix* matrix) {
  ItsAllocator* gc = ctx->gc;
  return guarded_fp(gc, [&] {
    const Operand m(matrix);
    ResultPlanes out(gc, m.rows, m.cols);
    if (!out.allocate(true, true)) return out.out_of_memory();
    for (int j = 0; j < m.cols; ++j)
      for (int i = 0; i < m.rows; ++i) {
        scalar_val r{};
        kernel(r, z->data, m.element(i, j));
        out.store(i, j, r);
      }
    return out.adopt(m.cols);
  });
}

aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* a, aMatrix* b) {
  ItsAllocator* gc = ctx->gc;
  return guarded_fp(gc, [&] {
    const Operand x(a);
    const Operand y(b);
    if (x.rows != y.rows || x.cols != y.cols) return error_matrix(gc, keys::ARRAY_SIZE_MISMATCH);
    ResultPlanes out(gc, x.rows, x.cols);
    if (!out.allocate(true, true)) return out.out_of_memory();
    for (int j = 0; j < x.cols; ++j)
      for (int i = 0; i < x.rows; ++i) {
        scalar_val r{};
        kernel(r, x.element(i, j), y.element(i, j));
        out.store(i, j, r);
      }
    return out.adopt(x.cols);
  });
}
