#include "desktop/resource_center_command.h"

#include "command_parts.h"
#include "desktop/program_registry.h"
#include "settings/app_profile.h"

namespace desk {

namespace {
constexpr const char* kWelcomePage = "welcome.htm";
// The online collaboration area opens at the address the setting "TsryFiles"/"Commonhall" holds;
// no address is built in.
constexpr int kCollaborationCommand = 20006;
}  // namespace

bool show_resource_center_page(const std::string& page) {
  const auto open = registered(&ProgramRegistry::open_resource_center_page);
  return open && open(page);
}

// The pages of the resource centre's book that the Help commands open.
std::string resource_center_page_of(int command) {
  switch (command) {
    case 20007: return "tutorials.htm";
    case 20008: return "examples.htm";
    case 20009: return "reference.htm";
    case kCollaborationCommand: return GetProfileString("TsryFiles", "Commonhall");
    default: return {};
  }
}

std::string resource_center_welcome_page() { return kWelcomePage; }

void switch_resource_center_shortcuts(int set) { run_registered(&ProgramRegistry::switch_resource_center_shortcuts, set); }

namespace parts {

CommandState rule_resource_center(const CommandContext&) {
  return {static_cast<bool>(registered(&ProgramRegistry::open_resource_center)), -1, {}};
}

bool run_resource_center(CommandContext&) { return run_registered(&ProgramRegistry::open_resource_center); }

CommandState rule_resource_center_page(const CommandContext& c) {
  return {static_cast<bool>(registered(&ProgramRegistry::open_resource_center_page)) && rule_idle(c).enabled, -1, {}};
}

CommandState rule_collaboration_page(const CommandContext& c) {
  CommandState state = rule_resource_center_page(c);
  state.enabled = state.enabled && !resource_center_page_of(kCollaborationCommand).empty();
  return state;
}

bool run_open_ebook(CommandContext&) { return run_registered(&ProgramRegistry::open_ebook); }

}  // namespace parts

}  // namespace desk
