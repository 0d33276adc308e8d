#include <utility>

#include "desktop/resource_center_command.h"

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
}  // namespace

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

bool run_open_ebook(CommandContext&) {
  if (!resource_center_openers().book) return false;
  resource_center_openers().book();
  return true;
}

}  // namespace parts

}  // namespace desk
