// The Playback and Animate commands: the window side installs what they open; each command is
// enabled once something is installed (Animate also needs a worksheet view).
#pragma once

#include <functional>

#include "desktop/command_table.h"

namespace desk {

// Installs (or, with an empty function, removes) what the commands run.
void set_playback_opener(std::function<void()> opener);
void set_animate_opener(std::function<void(CommandContext&)> opener);

namespace parts {
CommandState rule_playback(const CommandContext&);
bool run_playback(CommandContext&);
CommandState rule_animate(const CommandContext&);
bool run_animate(CommandContext&);
}  // namespace parts

}  // namespace desk
