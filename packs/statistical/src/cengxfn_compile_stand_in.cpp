// Stand-in for Compile of the engine function pack until that pack is built: the engine's
// own Compile through the call-back, with the pack's answer for a failure. Hidden, so that it
// never competes with the real export once cengxfn is linked (then this file goes).
#include "cengxfn_compile.h"
#include "statistical_values.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

Anyval* Compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source) {
  sAnyval* out = nullptr;
  const bool source_is_pair = statistical::kind_of(source) == APair;
  ctx->callback->Compile(reinterpret_cast<sAnyval*>(environment), source, &out);
  if (!source_is_pair && statistical::kind_of(out) == APair) out = as<sPair>(out)->_first;
  if (out == nullptr) return value_of(mkError(ctx, keys::COULD_NOT_COMPILE, 0, 0));
  return value_of(out);
}
