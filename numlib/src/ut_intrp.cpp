// The interruption poll: asks the engine whether the user wants the calculation stopped.
#include "numlib/utilities.h"
#include "values/engine_callback.h"

extern "C" {

double mutil_interrupt_threshold = 0;

uint8_t mutil_interrupt(double work, double* mark, mutil_interrupt_context* ctx) {
  if (mutil_interrupt_threshold == 0) mutil_interrupt_threshold = 10000000;
  if (mark && work > *mark) *mark += mutil_interrupt_threshold;
  if (!ctx || !ctx->callback) return 0;
  return ctx->callback->ContinuingAction(1) == 1 ? 1 : 0;
}

}  // extern "C"
