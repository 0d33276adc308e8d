#pragma once
// The one-line help of each command, which the status bar shows while the pointer is over its
// menu item or toolbar button. No Qt here.
#include <string_view>

namespace desk {

// The one-line help of the command with this table name; empty when it has none.
std::string_view command_tip(std::string_view command_name);

}  // namespace desk
