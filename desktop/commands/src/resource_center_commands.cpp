#include <utility>

#include "desktop/resource_center_command.h"
#include "command_parts.h"
#include "settings/app_profile.h"

namespace desk {

namespace {
struct ResourceCenterOpeners {
  std::function<void()> centre;
  std::function<void()> book;
  std::function<void(int)> shortcuts;
};
ResourceCenterOpeners& resource_center_openers() {
  static ResourceCenterOpeners openers;
  return openers;
}
std::function<bool(const std::string&)>& resource_center_page_opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

constexpr const char* kWelcomePage = "welcome.htm";
// The online collaboration area opens at the address the setting "TsryFiles"/"Commonhall" holds;
// no address is built in.
constexpr int kCollaborationCommand = 20006;
}  // namespace

void set_resource_center_page_opener(std::function<bool(const std::string&)> open_page) {
  resource_center_page_opener() = std::move(open_page);
}

bool show_resource_center_page(const std::string& page) {
  return resource_center_page_opener() && resource_center_page_opener()(page);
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

void set_resource_center_opener(std::function<void()> open_centre, std::function<void()> open_book,
                                std::function<void(int)> switch_shortcuts) {
  resource_center_openers() = {std::move(open_centre), std::move(open_book), std::move(switch_shortcuts)};
}

void switch_resource_center_shortcuts(int set) {
  if (resource_center_openers().shortcuts) resource_center_openers().shortcuts(set);
}

bool has_resource_center_opener() { return static_cast<bool>(resource_center_openers().centre); }

namespace parts {

CommandState rule_resource_center(const CommandContext&) { return {has_resource_center_opener(), -1, {}}; }

bool run_resource_center(CommandContext&) {
  if (!resource_center_openers().centre) return false;
  resource_center_openers().centre();
  return true;
}

CommandState rule_resource_center_page(const CommandContext& c) {
  return {static_cast<bool>(resource_center_page_opener()) && rule_idle(c).enabled, -1, {}};
}

CommandState rule_collaboration_page(const CommandContext& c) {
  CommandState state = rule_resource_center_page(c);
  state.enabled = state.enabled && !resource_center_page_of(kCollaborationCommand).empty();
  return state;
}

bool run_open_ebook(CommandContext&) {
  if (!resource_center_openers().book) return false;
  resource_center_openers().book();
  return true;
}

}  // namespace parts

}  // namespace desk
