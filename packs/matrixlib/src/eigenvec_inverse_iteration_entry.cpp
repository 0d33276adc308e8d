// The "eigenvec" entry and its matrix-and-number overload.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "eigenvec_inverse_iteration.h"
#include "matrixkernels/matrix_values.h"
#include "matrixlib/eigenvec.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::is_kind;
using matrixlib_detail::is_nested;

namespace {

// A compact copy of one plane of m (zeros for an absent plane); null when memory runs out.
std::unique_ptr<double[]> copy_plane(const aMatrix* m, const double* plane) {
  const int64_t n = m->rows();
  std::unique_ptr<double[]> copy(new (std::nothrow) double[static_cast<size_t>(n * n)]());
  if (copy && plane != nullptr)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) copy[i + j * n] = plane[i + j * m->_anr];
  return copy;
}

// NaNs leave as the default NaN, so no element of the result looks like a reference.
double result_element(double x) {
  return std::isnan(x) ? std::numeric_limits<double>::quiet_NaN() : x;
}

}  // namespace

Anyval* eigenvec(ItsAllocator* gc, aMatrix* m, aComplex* z) {
  if (is_nested(m)) return value_of(mkError(gc, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (m->rows() != m->cols()) return value_of(mkError(gc, keys::MUST_BE_SQUARE, 1, 0));
  if (matrixlib_detail::holds_nan(m) || std::isnan(z->data.rp) || std::isnan(z->data.ip))
    return matrixlib_detail::nan_error(gc);
  const int n = m->rows();

  std::unique_ptr<double[]> re = copy_plane(m, m->data.rvp);
  std::unique_ptr<double[]> im = copy_plane(m, m->data.ivp);
  if (n > 0 && (!re || !im)) return value_of(sError_OutOfMemory);
  double* xr = nullptr;
  double* xi = nullptr;
  try {
    xr = aMatrix::mkDbl(gc, n);
    xi = aMatrix::mkDbl(gc, n);
  } catch (const std::bad_alloc&) {
    return value_of(sError_OutOfMemory);
  }

  switch (inverse_iteration(re.get(), im.get(), z->data.rp, z->data.ip, n, xr, xi)) {
    case EIGENVEC_OK:
      break;
    case EIGENVEC_SINGULAR:
      return value_of(mkError(gc, keys::SINGULARITY, 0, 0));
    case EIGENVEC_NOT_CONVERGING:
      return value_of(mkError(gc, keys::NOT_CONVERGING, 0, 0));
    default:
      return value_of(sError_OutOfMemory);
  }
  for (int i = 0; i < n; ++i) {
    xr[i] = result_element(xr[i]);
    xi[i] = result_element(xi[i]);
  }
  try {
    return value_of(aMatrix::mk(gc, n, 1, xr, xi));
  } catch (const std::bad_alloc&) {
    return value_of(sError_OutOfMemory);
  }
}

Anyval* eigenvec(XfnCallContext* ctx, Anyval* m, Anyval* z) {
  if (!is_kind(m, Mat)) return value_of(mkError(ctx->gc, keys::MUST_BE_ARRAY, 1, 0));
  if (!is_kind(z, Num)) return value_of(mkError(ctx->gc, keys::NON_SCALAR_VALUE, 2, 0));
  return eigenvec(ctx->gc, as<aMatrix>(m), as<aComplex>(z));
}
