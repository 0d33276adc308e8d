// Help on a command, a dialog or a button: the page the help map names for its number, among the
// pages of the help map's topics in the help folder ("topics/"), shown in the resource centre.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace desk {

// The folder of the help pages that holds the topics of the help map.
inline constexpr std::string_view kHelpTopicFolder = "topics/";

// The number the help map knows a command by: the command's own, or for the commands the table
// numbers apart from the resource numbering (Insert > Function, Format > Result ...) the resource
// number of the same command.
uint32_t help_context_of_command(int command);
// The page of the help folder that help on a context number opens: the topic the help map names
// for it when that page is installed, else the contents page ("index.html").
std::string context_help_page(uint32_t context);
// Shows that page in the resource centre; false when not even the contents page is installed or
// it did not open.
bool show_context_help(uint32_t context);

}  // namespace desk
