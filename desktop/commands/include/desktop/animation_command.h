// The Playback and Animate commands: each is enabled while the program registers what it opens
// (desktop/program_registry.h); Animate also needs a worksheet view.
#pragma once

#include "desktop/command_table.h"

namespace desk::parts {
CommandState rule_playback(const CommandContext&);
bool run_playback(CommandContext&);
CommandState rule_animate(const CommandContext&);
bool run_animate(CommandContext&);
}  // namespace desk::parts
