// The identity matrix: the typed forms that other packs link and the entry of "identity".
#include <cmath>
#include <cstdint>

#include "entries.h"
#include "matrix_values.h"
#include "matrixlib/inverse.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

using namespace matrixlib_detail;

namespace {

constexpr double kLargestOrder = 4096;

}  // namespace

Anyval* identity(XfnCallContext* ctx, int n) {
  if (n < 1) return value(mkError(ctx->gc, keys::DOMAIN_ERROR, 0, 0));
  aMatrix* r = new_matrix(ctx->gc, n, n, false);  // zeroed
  if (r == nullptr) return value(sError_OutOfMemory);
  for (int64_t k = 0; k < n; ++k) r->data.rvp[k + k * n] = 1.0;
  return value(r);
}

Anyval* identity(XfnCallContext* ctx, aComplex* n) {
  const scalar_val& x = n->data;
  if (x.ip != 0 || nonint(x.rp) == 1) return value(mkError(ctx->gc, keys::MUST_BE_INTEGER, 1, 0));
  if (!(x.rp > 0)) return value(mkError(ctx->gc, keys::DOMAIN_ERROR, 1, 0));
  if (std::fabs(x.rp) > kLargestOrder) return value(mkError(ctx->gc, keys::SIZE_TOO_LARGE, 1, 0));
  return identity(ctx, static_cast<int>(std::trunc(x.rp)));
}

Anyval* identity_entry(XfnCallContext* ctx, Anyval* n) {
  if (!is_kind(n, Num)) return value(mkError(ctx->gc, keys::NON_SCALAR_VALUE, 1, 0));
  return identity(ctx, as<aComplex>(n));
}
