// The Help menu's resource-centre commands: the window side installs what opens the resource
// centre (with no book path: the program's own e-book) and an e-book chosen by the user; the
// commands are enabled once something is installed.
#pragma once

#include <functional>

#include "desktop/command_table.h"

namespace desk {

// Installs (or, with an empty function, removes) what the commands run.
void set_resource_center_opener(std::function<void()> open_centre, std::function<void()> open_book);
bool has_resource_center_opener();

namespace parts {
CommandState rule_resource_center(const CommandContext&);
bool run_resource_center(CommandContext&);
bool run_open_ebook(CommandContext&);
}  // namespace parts

}  // namespace desk
