// The table entry "-tsReplacer". It has no floating-point guard: nothing in it computes, and
// it catches every failure itself.
#include "replacer_internal.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/replacer.h"

Anyval* tsReplacer(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 1 || args[0] == nullptr || is_pseudo_pointer(args[0]) || args[0]->type != Str)
    return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::MUST_BE_STRING, 1, 0));
  try {
    Cons* values = nullptr;
    for (int32_t k = count - 1; k >= 1; --k) values = Cons::mk(ctx->gc, args[k], values);
    const char* text = reinterpret_cast<const sString*>(args[0])->data.val;
    Anyval* v = replacer_detail::replace_in_template(ctx->gc, text != nullptr ? text : "",
                                                     aList::mk(ctx->gc, values, 0));
    // A built-in never answers null: an empty template or a missing top-level value fails.
    if (v != nullptr) return v;
  } catch (...) {
  }
  return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::INVALID_ARGUMENTS, 0, 0));
}
