// The entry of "identity".
#include "entries.h"
#include "matrixkernels/inverse.h"
#include "matrixkernels/matrix_values.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

Anyval* identity_entry(XfnCallContext* ctx, Anyval* n) {
  if (!is_kind(n, Num)) return value_of(mkError(ctx->gc, keys::NON_SCALAR_VALUE, 1, 0));
  return identity(ctx, as<aComplex>(n));
}
