// Real LU decomposition with scaled partial pivoting (pivots 0-based), its substitution and
// the real linear solve.
#include <cstdint>
#include <memory>

#include "lu_kernels.h"
#include "matrixkernels/matrix_values.h"
#include "matrixkernels/inverse.h"
#include "matrixkernels/real_lu_factor.h"
#include "values/message_keys.h"

using namespace matrixlib_detail;

const char* lu_decompose(aMatrix* m, double* pivots, double& parity, bool strict) {
  parity = 1.0;
  if (m == nullptr || m->data.rvp == nullptr) return keys::P_PNULL_PTR;
  if (m->rows() < 1 || m->cols() < 1) return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = m->rows();
  std::unique_ptr<double[]> scales = work_array(n);
  if (!scales) return keys::OUT_OF_MEMORY;
  return factor_real(m->data.rvp, m->_anr, n, scales.get(), pivots, parity, strict);
}

const char* luback(aMatrix* lu, const double* pivots, aMatrix* b) {
  if (lu == nullptr || b == nullptr || pivots == nullptr || lu->data.rvp == nullptr ||
      b->data.rvp == nullptr)
    return keys::UNKNOWN_ERROR_CAPITAL;
  if (lu->rows() < 1 || lu->cols() < 1 || b->rows() < 1) return keys::INVALID_DIMENSION;
  if (lu->rows() != lu->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = lu->rows();
  // Callers pass an n-element b and the decomposition's own pivots; anything else would
  // reach outside the planes.
  if (b->rows() != n) return keys::ARRAY_SIZE_MISMATCH;
  if (!pivots_in_range(pivots, n, 0)) return keys::UNKNOWN_ERROR_CAPITAL;
  apply_row_exchanges(pivots, n, 0, b->data.rvp);
  forward_unit_lower(lu->data.rvp, lu->_anr, n, b->data.rvp);
  back_upper(lu->data.rvp, lu->_anr, n, b->data.rvp);
  return nullptr;
}

const char* solve_real(aMatrix* m, aMatrix* b) {
  if (m == nullptr || b == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (m->rows() < 1 || m->cols() < 1 || b->rows() < 1 || b->cols() < 1)
    return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  if (m->cols() != b->rows()) return keys::ARRAY_SIZE_MISMATCH;
  std::unique_ptr<double[]> pivots = work_array(m->rows());
  if (!pivots) return keys::OUT_OF_MEMORY;
  double parity = 1.0;
  if (const char* key = lu_decompose(m, pivots.get(), parity, false)) return key;
  return luback(m, pivots.get(), b);
}
