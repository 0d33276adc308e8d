// One statement in a process of its own, forked from the kernel process: it starts from the
// prepared state and takes nothing back, within the statement limits, and a stop that it
// does not honour in time ends it.
#pragma once

#include <chrono>
#include <string>

#include "control_channel.h"
#include "giac_evaluator.h"
#include "kernel_frames.h"
#include "kernel_options.h"

namespace tskernel {

// How long a statement may go on after it was asked to stop.
inline constexpr std::chrono::milliseconds kStatementGrace{400};

// Evaluates `statement` in a forked process and answers its reply, or an error reply when
// the process failed, reached a limit or was stopped. Stop frames are read from `control`
// meanwhile. Ends the kernel process when the engine's end of `control` goes away.
KernelReply run_statement_process(GiacEvaluator& evaluator, const std::string& statement,
                                  ControlChannel& control, const KernelLimits& limits);

}  // namespace tskernel
