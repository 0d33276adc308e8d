// The Help menu's resource-centre commands: the window side installs what opens the resource
// centre (with no book path: the program's own e-book) and an e-book chosen by the user; the
// commands are enabled once something is installed.
#pragma once

#include <functional>

#include "desktop/command_table.h"

namespace desk {

// Installs (or, with an empty function, removes) what the commands run, and what switches the
// open resource-centre windows to a keyboard-shortcut set (0 the own set, else the standard).
void set_resource_center_opener(std::function<void()> open_centre, std::function<void()> open_book,
                                std::function<void(int)> switch_shortcuts = {});
bool has_resource_center_opener();
// Switches the resource-centre windows to `set` when a switcher is installed.
void switch_resource_center_shortcuts(int set);

namespace parts {
CommandState rule_resource_center(const CommandContext&);
bool run_resource_center(CommandContext&);
bool run_open_ebook(CommandContext&);
}  // namespace parts

}  // namespace desk
