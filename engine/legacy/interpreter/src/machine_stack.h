// Machine-stack headroom: a comparison with the thread's recorded low bound, never a probe.
#pragma once

namespace legacy {

// True when less than the evaluator's margin (256 KB) is left below the current frame.
bool machine_stack_low();

}  // namespace legacy
