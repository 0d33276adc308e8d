// The state of the running range loop, shared with "-BogusArraySelect".
#pragma once

#include <cstdint>

#include "values/views.h"

namespace cengxfn {

struct RangeLoopState {
  int32_t index = -1;           // the current step, -1 outside a loop
  bool finished = false;        // a selection past the candidates ended the loop
};

RangeLoopState& range_loop_state();
// The result of the last step (held where the collector sees it), or null.
Anyval* last_step_result();
void set_last_step_result(Anyval* value);

// Back to the state outside any loop (tests).
void reset_range_loop_state();

}  // namespace cengxfn
