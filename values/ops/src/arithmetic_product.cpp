// The blocked complex matrix product.
#include "arithmetic_product.h"

#include <algorithm>
#include <limits>

#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/executors.h"

namespace xfn_detail {

namespace {

// Terms of the inner sum added to the result at a time.
constexpr int INNER_BLOCK = 20;

// One NI x NJ tile of c (rows i.., columns j..) +=, or -=, the terms p0 .. p1 - 1 of the inner
// sum: each element's terms are added in order of p to an extended accumulator that starts
// at 0, and the sum is added to c once.
template <int NI, int NJ>
inline void product_tile(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                         int64_t ldb, int i, int j, int p0, int p1, bool subtract) {
  long double acc[NI][NJ] = {};
  for (int p = p0; p < p1; ++p) {
    const double* ap = a + p * lda + i;
    for (int q = 0; q < NJ; ++q) {
      const long double bpq = b[p + (j + q) * ldb];
      for (int r = 0; r < NI; ++r) acc[r][q] += ap[r] * bpq;
    }
  }
  for (int q = 0; q < NJ; ++q) {
    for (int r = 0; r < NI; ++r) {
      double& x = c[i + r + (j + q) * ldc];
      x = static_cast<double>(subtract ? x - acc[r][q] : x + acc[r][q]);
    }
  }
}

// c (m x n) +=, or -=, a (m x k) * b (k x n) over single real planes, in tiles of 2 x 2
// elements whose accumulators stay in registers.
template <int NJ>
void product_columns(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                     int64_t ldb, int m, int j, int p0, int p1, bool subtract) {
  int i = 0;
  for (; i + 2 <= m; i += 2) product_tile<2, NJ>(c, ldc, a, lda, b, ldb, i, j, p0, p1, subtract);
  if (i < m) product_tile<1, NJ>(c, ldc, a, lda, b, ldb, i, j, p0, p1, subtract);
}

void real_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                  int64_t ldb, int m, int k, int n, bool subtract) {
  for (int p0 = 0; p0 < k; p0 += INNER_BLOCK) {
    const int p1 = std::min(k, p0 + INNER_BLOCK);
    int j = 0;
    for (; j + 2 <= n; j += 2) product_columns<2>(c, ldc, a, lda, b, ldb, m, j, p0, p1, subtract);
    if (j < n) product_columns<1>(c, ldc, a, lda, b, ldb, m, j, p0, p1, subtract);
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
