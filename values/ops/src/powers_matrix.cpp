// Integer powers of square matrices by repeated squaring.
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "valueops/arithmetic_dispatch.h"
#include "arithmetic_product.h"
#include "matrixkernels/inverse.h"
#include "platform/fp_guard.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/structured_exceptions.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/executors.h"
#include "valueops/powers.h"

using xfn_detail::PlanePair;

namespace {

constexpr int64_t LARGEST_EXPONENT = 10000;

// A dense n x n work matrix: planes of n * n doubles, either absent.
struct Dense {
  double* re = nullptr;
  double* im = nullptr;
};

// The work planes, from the ordinary heap in one block.
class PowerWork {
 public:
  PowerWork(int n, int planes)
      : n_(n),
        count_(static_cast<size_t>(n) * static_cast<size_t>(n)),
        block_(new (std::nothrow) double[count_ * static_cast<size_t>(planes)]) {}

  bool ok() const { return block_ != nullptr; }
  double* plane(int k) const { return block_.get() + count_ * static_cast<size_t>(k); }

  // out = a * b; every product runs under its own floating-point guard. A key on a fault.
  const char* product(const Dense& out, const Dense& a, const Dense& b) const {
    if (out.re) std::memset(out.re, 0, count_ * sizeof(double));
    if (out.im) std::memset(out.im, 0, count_ * sizeof(double));
    ts::FpGuard guard;
    xfn_detail::complex_product(out.re, out.im, n_, PlanePair{a.re, a.im, n_},
                                PlanePair{b.re, b.im, n_}, n_, n_, n_);
    const ts::FpFault fault = guard.check();
    if (!ts::any_fault(fault)) return nullptr;
    return fault == ts::FpFault::overflow ? keys::OVERFLOW : keys::SINGULARITY;
  }

  void copy(const Dense& to, const Dense& from) const {
    if (to.re) std::memcpy(to.re, from.re, count_ * sizeof(double));
    if (to.im) std::memcpy(to.im, from.im, count_ * sizeof(double));
  }

 private:
  int n_;
  size_t count_;
  std::unique_ptr<double[]> block_;
};

// Copies a plane of m (stride dropped) into a dense one.
void copy_dense(double* to, const double* from, int n, int64_t stride) {
  for (int j = 0; j < n; ++j)
    std::memcpy(to + static_cast<int64_t>(j) * n, from + j * stride, sizeof(double) * n);
}

// m^e for e >= 2 into one of the work matrices; a key on failure.
const char* power_by_squaring(const PowerWork& work, Dense x, Dense result, Dense scratch,
                              int64_t e, Dense& out) {
  bool have_result = false;
  for (;;) {
    if (e & 1) {
      if (!have_result) {
        work.copy(result, x);
        have_result = true;
      } else {
        if (const char* key = work.product(scratch, result, x)) return key;
        std::swap(result, scratch);
      }
    }
    e >>= 1;
    if (e == 0) break;
    if (const char* key = work.product(scratch, x, x)) return key;
    std::swap(x, scratch);
  }
  out = result;
  return nullptr;
}

// The power of a square matrix for 2 <= e <= 10000.
Anyval* binary_power(XfnCallContext* ctx, const aMatrix* m, int64_t e) {
  const int n = m->rows();
  const bool has_re = m->data.rvp != nullptr;
  const bool has_im = m->data.ivp != nullptr;
  const bool imaginary = has_im && !has_re;
  const auto out_of_memory = [&] { return error_value(ctx, keys::OUT_OF_MEMORY); };
  // Complex: three complex work matrices. Real: three real ones. Imaginary: the copy of m
  // and three real ones, since m^2 is real.
  const int planes = has_re && has_im ? 6 : imaginary ? 4 : 3;
  const PowerWork work(n, planes);
  if (!work.ok()) return out_of_memory();

  Dense x;
  Dense result;
  Dense scratch;
  Dense out;
  const char* key = nullptr;
  if (imaginary) {
    const Dense copy{nullptr, work.plane(0)};
    copy_dense(copy.im, m->data.ivp, n, m->_anr);
    x.re = work.plane(1);
    result.re = work.plane(2);
    scratch.re = work.plane(3);
    key = work.product(x, copy, copy);
    if (key == nullptr) key = power_by_squaring(work, x, result, scratch, e / 2, out);
    if (key == nullptr && (e & 1)) {
      // One more factor of m, into a plane the squaring left free: the result is imaginary.
      const Dense odd{nullptr, out.re == work.plane(1) ? work.plane(2) : work.plane(1)};
      key = work.product(odd, out, copy);
      out = odd;
    }
  } else {
    // A matrix without planes reads as zeros.
    const bool real_plane = has_re || !has_im;
    int next = 0;
    for (Dense* d : {&x, &result, &scratch}) {
      if (real_plane) d->re = work.plane(next++);
      if (has_im) d->im = work.plane(next++);
    }
    if (has_re) copy_dense(x.re, m->data.rvp, n, m->_anr);
    if (!has_re && !has_im) std::memset(x.re, 0, sizeof(double) * n * n);
    if (has_im) copy_dense(x.im, m->data.ivp, n, m->_anr);
    key = power_by_squaring(work, x, result, scratch, e, out);
  }
  if (key != nullptr) return error_value(ctx, key);

  // The result moves into planes of the allocator, which the matrix adopts.
  double* re = nullptr;
  double* im = nullptr;
  const auto size = static_cast<uint32_t>(int64_t{n} * n * 8);
  if (!allocate_planes(ctx->gc, out.re != nullptr, out.im != nullptr, re, im, size))
    return out_of_memory();
  const size_t bytes = sizeof(double) * n * n;
  if (re) std::memcpy(re, out.re, bytes);
  if (im) std::memcpy(im, out.im, bytes);
  return xfn_detail::adopt_planes(ctx, n, n, re, im);
}

}  // namespace

Anyval* mx_power(XfnCallContext* ctx, aMatrix* m, int n, bool check) {
  if (xfn_detail::holds_embedded(m)) return error_value(ctx, keys::MAY_NOT_BE_NESTED);
  if (m->rows() != m->cols()) return error_value(ctx, keys::MUST_BE_SQUARE);
  if (n == 0) return identity(ctx, m->rows());
  // Negative powers invert M, and the inverse answers a NaN element as every matrix routine
  // does; positive powers are products, as M * M.
  if (n < 0 && (plane_holds_nan(m->data.rvp, m->rows(), m->cols(), m->_anr) ||
                plane_holds_nan(m->data.ivp, m->rows(), m->cols(), m->_anr)))
    return error_value(ctx, exception_message_key(STATUS_FLOAT_INVALID_OPERATION));
  int64_t e = n;
  if (e < 0) {
    aMatrix* inverse = nullptr;
    const char* key =
        m->data.ivp != nullptr ? cinv(ctx, m, &inverse, check) : inv(ctx, m, &inverse, check);
    if (key != nullptr) return value_of(mkError(ctx->gc, key, 0, 0));
    if (e == -1) return value_of(inverse);
    m = inverse;
    e = -e;
  }
  if (e == 1) return value_of(m);
  if (e > LARGEST_EXPONENT) return error_value(ctx, keys::DOMAIN_ERROR, 1);
  return binary_power(ctx, m, e);
}
