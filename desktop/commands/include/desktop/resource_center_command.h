// The Help menu's resource-centre commands: each is enabled while the program registers what it
// opens (desktop/program_registry.h): the resource centre (with no book path: the program's own
// e-book), an e-book chosen by the user, the resource centre at a page.
#pragma once

#include <string>

#include "desktop/command_table.h"

namespace desk {

// Switches the open resource-centre windows to a keyboard-shortcut set (0 the own set, else the
// standard one) when the program registers a switcher.
void switch_resource_center_shortcuts(int set);

// Opens the resource centre at `page` (empty: its home page; an absolute path or a web address
// stands as it is); false when the program registers no opener or the page did not open.
bool show_resource_center_page(const std::string& page);

// The page a Help command opens in the resource centre (empty: none; the collaboration area's
// address is a setting), and the page shown at the first start of a new version.
std::string resource_center_page_of(int command);
std::string resource_center_welcome_page();

namespace parts {
CommandState rule_resource_center(const CommandContext&);
bool run_resource_center(CommandContext&);
bool run_open_ebook(CommandContext&);
CommandState rule_resource_center_page(const CommandContext&);
// As the page commands, and only while the collaboration area's address is set.
CommandState rule_collaboration_page(const CommandContext&);
template <int Command>
bool run_resource_center_page(CommandContext&) {
  return show_resource_center_page(resource_center_page_of(Command));
}
}  // namespace parts

}  // namespace desk
