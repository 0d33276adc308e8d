// Complex LU decomposition with scaled partial pivoting, and the substitution, solve and
// inverse built on it. Pivot rows are stored 1-based.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "fault_watch.h"
#include "lu_kernels.h"
#include "matrixkernels/complex_lu_factor.h"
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

}  // namespace

const char* clud(aMatrix* m, double* pivots, double& parity, bool check) {
  if (m == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (const char* key = square_shape_error(m)) return key;
  parity = 1.0;
  if (m->data.rvp == nullptr || m->data.ivp == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  const int64_t n = m->rows();
  std::unique_ptr<double[]> scales = work_array(n);
  if (!scales) return keys::OUT_OF_MEMORY;

  // Ties keep the upper row. The strict test (a diagonal element whose modulus is 0) is the
  // zero-pivot test: a nonzero double's square is never 0 in extended precision.
  (void)check;
  FaultWatch faults;
  ComplexLuRules rules;
  rules.scales_by_row = true;
  rules.pivot_base = 1;
  rules.faults = &faults;
  try {
    return factor_complex(m->data.rvp, m->data.ivp, m->_anr, n, scales.get(), pivots, parity,
                          rules);
  } catch (const SE_FPE_Exception& e) {
    return exception_message_key(e.code());
  }
}

namespace matrixlib_detail {

const char* solve_factored_complex(const double* re, const double* im, int64_t lda, int64_t n,
                                   const double* pivots, int pivot_base, double* br,
                                   double* bi) {
  apply_row_exchanges(pivots, n, pivot_base, br);
  apply_row_exchanges(pivots, n, pivot_base, bi);
  forward_unit_lower(re, im, lda, n, br, bi);
  return back_upper(re, im, lda, n, br, bi);
}

}  // namespace matrixlib_detail

const char* cluback(aMatrix* lu, const double* pivots, aMatrix* b) {
  if (lu == nullptr || b == nullptr || pivots == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (lu->rows() <= 0 || lu->cols() <= 0 || b->rows() <= 0) return keys::INVALID_DIMENSION;
  if (lu->rows() != lu->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = lu->rows();
  if (b->rows() != n) return keys::ARRAY_SIZE_MISMATCH;
  if (lu->data.rvp == nullptr || lu->data.ivp == nullptr || b->data.rvp == nullptr ||
      b->data.ivp == nullptr || !pivots_in_range(pivots, n, 1))
    return keys::UNKNOWN_ERROR_CAPITAL;
  return solve_factored_complex(lu->data.rvp, lu->data.ivp, lu->_anr, n, pivots, 1,
                                b->data.rvp, b->data.ivp);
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
