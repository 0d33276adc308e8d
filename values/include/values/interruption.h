// Whether the user asked to stop the calculation: long loops of built-ins poll this.
#pragma once

#include "values/allocator.h"
#include "values/engine_callback.h"

// True when the engine's ContinuingAction answers 1 (the user interrupted); false without an
// engine call-back.
inline bool user_interrupted(XfnCallContext* ctx) {
  return ctx != nullptr && ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1;
}
