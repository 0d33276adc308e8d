// The Script Window command: the window side installs what opens a new script window; the
// command is enabled once something is installed.
#pragma once

#include <functional>

#include "desktop/command_table.h"

namespace desk {

// Installs (or, with an empty function, removes) what the command runs.
void set_script_window_opener(std::function<void()> opener);
bool has_script_window_opener();

namespace parts {
CommandState rule_script_window(const CommandContext&);
bool run_script_window(CommandContext&);
}  // namespace parts

}  // namespace desk
