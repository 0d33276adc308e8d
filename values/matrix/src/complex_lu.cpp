// Complex LU decomposition with scaled partial pivoting, and the substitution, solve and
// inverse built on it. Pivot rows are stored 1-based.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "fault_watch.h"
#include "lu_kernels.h"
#include "matrixkernels/matrix_values.h"
#include "matrixkernels/inverse.h"
#include "valuehelpers/exception_names.h"
#include "values/message_keys.h"

using namespace matrixlib_detail;

namespace {

// "invalid dimension" or "must be square" for a matrix that cannot be factored, else null.
const char* square_shape_error(const aMatrix* m) {
  if (m->rows() <= 0 || m->cols() <= 0) return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  return nullptr;
}

// Steps of the elimination on the planes of an n x n matrix with column stride lda.
class ComplexElimination {
 public:
  ComplexElimination(aMatrix* m, double* scales)
      : re_(m->data.rvp), im_(m->data.ivp), lda_(m->_anr), n_(m->rows()), scales_(scales) {}

  // 1 / (largest element modulus) of every row; "singular matrix" for a zero row.
  const char* row_scales(const FaultWatch& faults) {
    for (int64_t i = 0; i < n_; ++i) {
      double big = 0.0;
      for (int64_t j = 0; j < n_; ++j) {
        const double t = modulus(re_[at(i, j)], im_[at(i, j)]);
        if (t > big) big = t;
      }
      if (big == 0.0) return keys::SINGULAR_MATRIX;
      scales_[i] = 1.0 / big;
      faults.check();
    }
    return nullptr;
  }

  // The row of the largest scaled modulus in column k from row k down; ties keep the first.
  int64_t pivot_row(int64_t k) const {
    double best = -1.0;
    int64_t p = k;
    for (int64_t i = k; i < n_; ++i) {
      const double t = modulus(re_[at(i, k)], im_[at(i, k)]) * scales_[i];
      if (t > best) {
        best = t;
        p = i;
      }
    }
    return p;
  }

  void exchange_rows(int64_t k, int64_t p) {
    for (int64_t j = 0; j < n_; ++j) {
      std::swap(re_[at(k, j)], re_[at(p, j)]);
      std::swap(im_[at(k, j)], im_[at(p, j)]);
    }
    scales_[p] = scales_[k];
  }

  bool zero_diagonal(int64_t k) const { return re_[at(k, k)] == 0 && im_[at(k, k)] == 0; }

  // The strict test: a diagonal element up to k whose modulus (extended precision) is 0.
  bool vanishing_diagonal(int64_t k) const {
    for (int64_t j = 0; j <= k; ++j) {
      const long double r = re_[at(j, j)];
      const long double i = im_[at(j, j)];
      if (r * r + i * i == 0) return true;  // the square root is 0 exactly when this is
    }
    return false;
  }

  // Multipliers below the pivot, then the update of the trailing block column by column.
  void eliminate(int64_t k) {
    const SmithDivisor pivot(re_[at(k, k)], im_[at(k, k)]);
    double* lr = re_ + k * lda_;
    double* li = im_ + k * lda_;
    for (int64_t i = k + 1; i < n_; ++i) {
      const auto q = pivot.divide(lr[i], li[i]);
      lr[i] = q.re;
      li[i] = q.im;
    }
    for (int64_t c = k + 1; c < n_; ++c) {
      const double ur = re_[at(k, c)];
      const double ui = im_[at(k, c)];
      double* cr = re_ + c * lda_;
      double* ci = im_ + c * lda_;
      for (int64_t i = k + 1; i < n_; ++i) {
        const double pr = lr[i] * ur - li[i] * ui;
        const double pi = lr[i] * ui + li[i] * ur;
        cr[i] -= pr;
        ci[i] -= pi;
      }
    }
  }

 private:
  int64_t at(int64_t i, int64_t j) const { return i + j * lda_; }

  double* re_;
  double* im_;
  int64_t lda_;
  int64_t n_;
  double* scales_;
};

}  // namespace

const char* clud(aMatrix* m, double* pivots, double& parity, bool check) {
  if (m == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (const char* key = square_shape_error(m)) return key;
  parity = 1.0;
  if (m->data.rvp == nullptr || m->data.ivp == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t n = m->rows();
  std::unique_ptr<double[]> scales = work_array(n);
  if (!scales) return keys::OUT_OF_MEMORY;

  ComplexElimination lu(m, scales.get());
  FaultWatch faults;
  try {
    if (const char* key = lu.row_scales(faults)) return key;
    for (int64_t k = 0; k < n; ++k) {
      const int64_t p = lu.pivot_row(k);
      faults.check();
      if (p != k) {
        lu.exchange_rows(k, p);
        parity = -parity;
      }
      if (pivots != nullptr) pivots[k] = static_cast<double>(p + 1);
      if (lu.zero_diagonal(k)) return keys::SINGULAR_MATRIX;
      if (check && k >= 1 && lu.vanishing_diagonal(k)) return keys::SINGULAR_MATRIX;
      lu.eliminate(k);
      faults.check();
    }
  } catch (const SE_FPE_Exception& e) {
    return exception_message_key(e.code());
  }
  return nullptr;
}

const char* cluback(aMatrix* lu, const double* pivots, aMatrix* b) {
  if (lu == nullptr || b == nullptr || pivots == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (lu->rows() <= 0 || lu->cols() <= 0 || b->rows() <= 0) return keys::INVALID_DIMENSION;
  if (lu->rows() != lu->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = lu->rows();
  if (b->rows() != n) return keys::ARRAY_SIZE_MISMATCH;
  if (lu->data.rvp == nullptr || lu->data.ivp == nullptr || b->data.rvp == nullptr ||
      b->data.ivp == nullptr || !pivots_in_range(pivots, n, 1))
    return keys::UNKNOWN_ERROR_CAPITAL;
  apply_row_exchanges(pivots, n, 1, b->data.rvp);
  apply_row_exchanges(pivots, n, 1, b->data.ivp);
  forward_unit_lower(lu->data.rvp, lu->data.ivp, lu->_anr, n, b->data.rvp, b->data.ivp);
  return back_upper(lu->data.rvp, lu->data.ivp, lu->_anr, n, b->data.rvp, b->data.ivp);
}

const char* clsolve(aMatrix* m, aMatrix* b) {
  if (m == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (const char* key = square_shape_error(m)) return key;
  std::unique_ptr<double[]> pivots = work_array(m->rows());
  if (!pivots) return keys::OUT_OF_MEMORY;
  double parity = 1.0;
  if (const char* key = clud(m, pivots.get(), parity, false)) return key;
  return cluback(m, pivots.get(), b);
}

const char* cinv(XfnCallContext* ctx, aMatrix* m, aMatrix** result, bool check) {
  if (m == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (const char* key = square_shape_error(m)) return key;
  const int64_t n = m->rows();
  aMatrix* r = new_matrix(ctx->gc, n, n, true);
  if (r == nullptr) return keys::OUT_OF_MEMORY;
  *result = r;
  std::unique_ptr<double[]> pivots = work_array(n);
  if (!pivots) return keys::OUT_OF_MEMORY;
  std::fill_n(pivots.get(), n, 0.0);

  aMatrix* lu = nullptr;
  if (const char* key = complex_copy(ctx, m, lu)) return key;
  double parity = 1.0;
  if (const char* key = clud(lu, pivots.get(), parity, check)) return key;

  // The product of the pivots, in double precision: an underflow to 0 counts as singular.
  const int64_t lda = lu->_anr;
  const double* ar = lu->data.rvp;
  const double* ai = lu->data.ivp;
  double dr = ar[0];
  double di = ai[0];
  for (int64_t k = 1; k < n; ++k) {
    const double pr = ar[k + k * lda];
    const double pi = ai[k + k * lda];
    const double t = dr * pr - di * pi;
    di = dr * pi + di * pr;
    dr = t;
  }
  if (modulus(dr, di) == 0) return keys::SINGULAR_MATRIX;

  // Column e of the result starts as the unit vector e and is solved in place.
  for (int64_t e = 0; e < n; ++e) {
    double* xr = r->data.rvp + e * n;
    double* xi = r->data.ivp + e * n;
    xr[e] = 1.0;
    apply_row_exchanges(pivots.get(), n, 1, xr);
    apply_row_exchanges(pivots.get(), n, 1, xi);
    forward_unit_lower(ar, ai, lda, n, xr, xi);
    if (const char* key = back_upper(ar, ai, lda, n, xr, xi)) return key;
  }
  *result = r;  // again, as in inv: r stays on this frame across the copy
  return nullptr;
}
