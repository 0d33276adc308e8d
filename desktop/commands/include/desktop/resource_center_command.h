// The Help menu's resource-centre commands: the window side installs what opens the resource
// centre (with no book path: the program's own e-book) and an e-book chosen by the user; the
// commands are enabled once something is installed.
#pragma once

#include <functional>
#include <string>

#include "desktop/command_table.h"

namespace desk {

// Installs (or, with an empty function, removes) what the commands run, and what switches the
// open resource-centre windows to a keyboard-shortcut set (0 the own set, else the standard).
void set_resource_center_opener(std::function<void()> open_centre, std::function<void()> open_book,
                                std::function<void(int)> switch_shortcuts = {});
bool has_resource_center_opener();
// Switches the resource-centre windows to `set` when a switcher is installed.
void switch_resource_center_shortcuts(int set);

// Installs (or, empty, removes) what opens the resource centre at a page of its book (empty:
// its home page; an absolute path or a web address stands as it is); it answers whether the
// page opened.
void set_resource_center_page_opener(std::function<bool(const std::string&)> open_page);
// Opens the resource centre at `page`; false without an opener or when it did not open.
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
