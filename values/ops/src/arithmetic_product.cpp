// The blocked complex matrix product.
#include "arithmetic_product.h"

#include <algorithm>
#include <cfenv>
#include <limits>
#include <vector>

#include "compensated_product.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/executors.h"

namespace xfn_detail {

namespace {

// Terms of the extended inner sum added to the result at a time.
constexpr int INNER_BLOCK = 20;

// c(i, j) +=, or -=, the terms p0 .. p1 - 1 of its inner sum, added in order of p to an
// extended accumulator that starts at 0; the sum is added to c once.
void extended_sum(double* c, int64_t ldc, const double* a, int64_t lda, const double* b, int64_t ldb, int i,
                  int j, int p0, int p1, bool subtract) {
  long double acc = 0;
  for (int p = p0; p < p1; ++p) acc += a[i + p * lda] * static_cast<long double>(b[p + j * ldb]);
  double& x = c[i + j * ldc];
  x = static_cast<double>(subtract ? x - acc : x + acc);
}

// c (m x n) +=, or -=, a (m x k) * b (k x n) over single real planes: the compensated kernel,
// and for an element it cannot finish (beyond the double range on the way) the extended sum.
// The compensated kernel's floating-point flags stay inside: an element it leaves raises its
// own through the extended sum.
void real_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                  int64_t ldb, int m, int k, int n, bool subtract) {
  constexpr int faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, faults);
  const std::vector<int64_t> left = compensated_product(c, ldc, a, lda, b, ldb, m, k, n, subtract);
  std::fesetexceptflag(&flags, faults);
  for (const int64_t at : left) {
    const auto i = static_cast<int>(at % ldc);
    const auto j = static_cast<int>(at / ldc);
    for (int p0 = 0; p0 < k; p0 += INNER_BLOCK)
      extended_sum(c, ldc, a, lda, b, ldb, i, j, p0, std::min(k, p0 + INNER_BLOCK), subtract);
  }
}

}  // namespace

void complex_product(double* c_re, double* c_im, int64_t ldc, const PlanePair& a,
                     const PlanePair& b, int m, int k, int n) {
  if (c_re && a.re && b.re) real_product(c_re, ldc, a.re, a.ld, b.re, b.ld, m, k, n, false);
  if (c_re && a.im && b.im) real_product(c_re, ldc, a.im, a.ld, b.im, b.ld, m, k, n, true);
  if (c_im && a.re && b.im) real_product(c_im, ldc, a.re, a.ld, b.im, b.ld, m, k, n, false);
  if (c_im && a.im && b.re) real_product(c_im, ldc, a.im, a.ld, b.re, b.ld, m, k, n, false);
}

Anyval* adopt_planes(XfnCallContext* ctx, int rows, int cols, double* re, double* im) {
  ItsAllocator* gc = ctx->gc;
  const auto size = static_cast<int32_t>(int64_t{rows} * cols * 8);
  sMatrix* m = nullptr;
  if (FAILED(gc->mkMatrix(&m, re, im, rows, cols, size)) || m == nullptr) {
    release_plane(gc, true, re);
    release_plane(gc, true, im);
    return reinterpret_cast<Anyval*>(mkError(gc, keys::OUT_OF_MEMORY, 0, 0));
  }
  return reinterpret_cast<Anyval*>(m);
}

Anyval* matrix_product(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b) {
  const PlanePair x{a->data.rvp, a->data.ivp, a->_anr};
  const PlanePair y{b->data.rvp, b->data.ivp, b->_anr};
  const int m = a->rows();
  const int k = a->cols();
  const int n = b->cols();
  const int64_t elements = int64_t{m} * n;
  if (elements > std::numeric_limits<int32_t>::max() / 8) throw keys::SIZE_TOO_LARGE;
  bool need_real = product_needs_real(x, y);
  const bool need_imag = product_needs_imag(x, y);
  if (!need_real && !need_imag) need_real = true;  // operands without planes: a zero matrix
  ItsAllocator* gc = ctx->gc;
  const auto out_of_memory = [&] {
    return reinterpret_cast<Anyval*>(mkError(gc, keys::OUT_OF_MEMORY, 0, 0));
  };
  double* re = nullptr;
  double* im = nullptr;
  if (!allocate_planes(gc, need_real, need_imag, re, im, static_cast<uint32_t>(elements * 8)))
    return out_of_memory();
  complex_product(re, im, m, x, y, m, k, n);
  return adopt_planes(ctx, m, n, re, im);
}

}  // namespace xfn_detail
