#include "desktop/context_help.h"

#include <algorithm>
#include <iterator>

#include "desktop/help_pages.h"
#include "desktop/shell_utilities.h"

namespace desk {

namespace {

struct HelpAlias {
  int command;
  uint32_t context;
};

// Commands whose number the table chose apart from the resource numbering, and the entries that
// share a page with a command of the resource numbering (the window list's, the graph formats').
constexpr HelpAlias kAliases[] = {
    {587, 57642},    // Edit > Select All
    {615, 543},      // Format > Graph > X-Y Plot
    {576, 542},      // Format > Graph > Polar Plot
    {15070, 556},    // Insert > Function
    {15071, 559},    // Insert > Unit
    {15072, 570},    // Format > Result
    {15073, 566},    // Math > Options
    {15074, 540},    // Insert > Matrix
    {15075, 555},    // Insert > Component
    {15090, 541},    // Format > Equation
    {65281, 65280},  // Window > the open worksheets and More Windows
    {65282, 65280}, {65283, 65280}, {65284, 65280}, {65285, 65280},
    {65286, 65280}, {65287, 65280}, {65288, 65280}, {65289, 65280},
};

}  // namespace

uint32_t help_context_of_command(int command) {
  const auto it = std::find_if(std::begin(kAliases), std::end(kAliases),
                               [command](const HelpAlias& a) { return a.command == command; });
  return it != std::end(kAliases) ? it->context : static_cast<uint32_t>(command);
}

std::string context_help_page(uint32_t context) {
  std::string topic;
  if (CHelpMap().LookupTopic(context, topic) && !topic.empty()) {
    std::string page = std::string(kHelpTopicFolder) + topic;
    if (!help_page_path(page).empty()) return page;
  }
  return "index.html";
}

bool show_context_help(uint32_t context) { return show_help_page(context_help_page(context)); }

}  // namespace desk
