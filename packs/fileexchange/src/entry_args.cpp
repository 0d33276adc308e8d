#include "entry_args.h"

#include "valuehelpers/engine_values.h"

namespace fileexchange {

Anyval* number_value(XfnCallContext* ctx, double x) {
  sComplex* z = make_number(ctx->gc, x, 0);
  return reinterpret_cast<Anyval*>(z);
}

}  // namespace fileexchange
