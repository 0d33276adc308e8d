#include "valuehelpers/builtin_entry.h"

#include "valuehelpers/exception_names.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace builtin_entry_detail {

aError* key_error(ItsAllocator* gc, const char* key) {
  // The context form applies the "N." prefix rule; only its allocator is used.
  XfnCallContext ctx{gc, nullptr};
  return mkError(&ctx, key != nullptr ? key : keys::UNKNOWN_ERROR, 0, 0);
}

aError* fp_error(ItsAllocator* gc, const SE_FPE_Exception& e) {
  return mkError(gc, exception_message_key(e.code()), 0, 0);
}

}  // namespace builtin_entry_detail
