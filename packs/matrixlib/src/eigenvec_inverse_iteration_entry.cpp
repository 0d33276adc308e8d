// The "eigenvec" entry and its matrix-and-number overload.
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "eigenvec_inverse_iteration.h"
#include "matrixkernels/matrix_values.h"
#include "matrixlib/eigenvec.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

using eigenvec_detail::ColumnArrays;
using matrixlib_detail::is_kind;
using matrixlib_detail::is_nested;
using matrixlib_detail::value;

namespace {

// A copy of one plane of m as column arrays; nothing (and true) when the plane is absent.
bool copy_plane(const aMatrix* m, const double* plane, ColumnArrays& out, double**& columns) {
  columns = nullptr;
  if (plane == nullptr) return true;
  const int n = m->rows();
  if (!out.allocate(n)) return false;
  columns = out.columns();
  for (int j = 0; j < n; ++j) {
    const double* source = plane + static_cast<int64_t>(j) * m->_anr;
    double* column = columns[j];
    for (int i = 0; i < n; ++i) column[i] = source[i];
  }
  return true;
}

// NaNs leave as the default NaN, so no element of the result looks like a reference.
double result_element(double x) {
  return std::isnan(x) ? std::numeric_limits<double>::quiet_NaN() : x;
}

}  // namespace

Anyval* eigenvec(ItsAllocator* gc, aMatrix* m, aComplex* z) {
  if (is_nested(m)) return value(mkError(gc, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (m->rows() != m->cols()) return value(mkError(gc, keys::MUST_BE_SQUARE, 1, 0));
  if (matrixlib_detail::holds_nan(m) || std::isnan(z->data.rp) || std::isnan(z->data.ip))
    return matrixlib_detail::nan_error(gc);
  const int n = m->rows();

  ColumnArrays re_copy;
  ColumnArrays im_copy;
  double** re = nullptr;
  double** im = nullptr;
  if (!copy_plane(m, m->data.rvp, re_copy, re) || !copy_plane(m, m->data.ivp, im_copy, im))
    return value(sError_OutOfMemory);
  double* xr = nullptr;
  double* xi = nullptr;
  try {
    xr = aMatrix::mkDbl(gc, n);
    xi = aMatrix::mkDbl(gc, n);
  } catch (const std::bad_alloc&) {
    return value(sError_OutOfMemory);
  }

  switch (inverse_iteration(re, im, z->data.rp, z->data.ip, n, xr, xi)) {
    case EIGENVEC_OK:
      break;
    case EIGENVEC_SINGULAR:
      return value(mkError(gc, keys::SINGULARITY, 0, 0));
    case EIGENVEC_NOT_CONVERGING:
      return value(mkError(gc, keys::NOT_CONVERGING, 0, 0));
    default:
      return value(sError_OutOfMemory);
  }
  for (int i = 0; i < n; ++i) {
    xr[i] = result_element(xr[i]);
    xi[i] = result_element(xi[i]);
  }
  try {
    return value(aMatrix::mk(gc, n, 1, xr, xi));
  } catch (const std::bad_alloc&) {
    return value(sError_OutOfMemory);
  }
}

Anyval* eigenvec(XfnCallContext* ctx, Anyval* m, Anyval* z) {
  if (!is_kind(m, Mat)) return value(mkError(ctx->gc, keys::MUST_BE_ARRAY, 1, 0));
  if (!is_kind(z, Num)) return value(mkError(ctx->gc, keys::NON_SCALAR_VALUE, 2, 0));
  return eigenvec(ctx->gc, as<aMatrix>(m), as<aComplex>(z));
}
