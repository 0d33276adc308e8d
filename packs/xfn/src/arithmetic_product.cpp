// The blocked complex matrix product.
#include "arithmetic_product.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "values/errors.h"
#include "values/message_keys.h"
#include "xfn/executors.h"

namespace xfn_detail {

namespace {

// Terms of the inner sum added to the result at a time.
constexpr int INNER_BLOCK = 20;

// c (m x n) +=, or -=, a (m x k) * b (k x n) over single real planes.
void real_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                  int64_t ldb, int m, int k, int n, bool subtract, long double* acc) {
  for (int j = 0; j < n; ++j) {
    double* cj = c + j * ldc;
    const double* bj = b + j * ldb;
    for (int p0 = 0; p0 < k; p0 += INNER_BLOCK) {
      const int p1 = std::min(k, p0 + INNER_BLOCK);
      std::fill(acc, acc + m, 0.0L);
      for (int p = p0; p < p1; ++p) {
        const long double bpj = bj[p];
        const double* ap = a + p * lda;
        for (int i = 0; i < m; ++i) acc[i] += ap[i] * bpj;
      }
      if (subtract) {
        for (int i = 0; i < m; ++i) cj[i] = static_cast<double>(cj[i] - acc[i]);
      } else {
        for (int i = 0; i < m; ++i) cj[i] = static_cast<double>(cj[i] + acc[i]);
      }
    }
  }
}

}  // namespace

void complex_product(double* c_re, double* c_im, int64_t ldc, const PlanePair& a,
                     const PlanePair& b, int m, int k, int n, long double* acc) {
  if (c_re && a.re && b.re) real_product(c_re, ldc, a.re, a.ld, b.re, b.ld, m, k, n, false, acc);
  if (c_re && a.im && b.im) real_product(c_re, ldc, a.im, a.ld, b.im, b.ld, m, k, n, true, acc);
  if (c_im && a.re && b.im) real_product(c_im, ldc, a.re, a.ld, b.im, b.ld, m, k, n, false, acc);
  if (c_im && a.im && b.re) real_product(c_im, ldc, a.im, a.ld, b.re, b.ld, m, k, n, false, acc);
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
  std::unique_ptr<long double[]> acc(new (std::nothrow) long double[std::max(m, 1)]);
  if (!acc) {
    release_plane(gc, true, re);
    release_plane(gc, true, im);
    return out_of_memory();
  }
  complex_product(re, im, m, x, y, m, k, n, acc.get());
  return adopt_planes(ctx, m, n, re, im);
}

}  // namespace xfn_detail
