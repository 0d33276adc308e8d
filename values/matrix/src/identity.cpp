// The identity matrix in the typed forms that the packs link.
#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/inverse.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

namespace {

constexpr double kLargestOrder = 4096;

}  // namespace

Anyval* identity(XfnCallContext* ctx, int n) {
  if (n < 1) return value_of(mkError(ctx->gc, keys::DOMAIN_ERROR, 0, 0));
  aMatrix* r = new_matrix(ctx->gc, n, n, false);  // zeroed
  if (r == nullptr) return value_of(sError_OutOfMemory);
  for (int64_t k = 0; k < n; ++k) r->data.rvp[k + k * n] = 1.0;
  return value_of(r);
}

Anyval* identity(XfnCallContext* ctx, aComplex* n) {
  const scalar_val& x = n->data;
  if (x.ip != 0 || nonint(x.rp) == 1) return value_of(mkError(ctx->gc, keys::MUST_BE_INTEGER, 1, 0));
  if (!(x.rp > 0)) return value_of(mkError(ctx->gc, keys::DOMAIN_ERROR, 1, 0));
  if (std::fabs(x.rp) > kLargestOrder) return value_of(mkError(ctx->gc, keys::SIZE_TOO_LARGE, 1, 0));
  return identity(ctx, static_cast<int>(std::trunc(x.rp)));
}
