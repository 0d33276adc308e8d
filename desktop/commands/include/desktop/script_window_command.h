// The Script Window command: enabled while the program registers what opens a new script window
// (desktop/program_registry.h).
#pragma once

#include "desktop/command_table.h"

namespace desk::parts {
CommandState rule_script_window(const CommandContext&);
bool run_script_window(CommandContext&);
}  // namespace desk::parts
