#include "roots_internal.h"
#include "values/errors.h"

namespace roots {

Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, key, 0, argno, carried, nullptr));
}

}  // namespace roots
