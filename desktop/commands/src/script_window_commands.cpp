#include "desktop/script_window_command.h"

#include <utility>

namespace desk {

namespace {
std::function<void()>& script_window_opener() {
  static std::function<void()> opener;
  return opener;
}
}  // namespace

void set_script_window_opener(std::function<void()> opener) { script_window_opener() = std::move(opener); }

bool has_script_window_opener() { return static_cast<bool>(script_window_opener()); }

namespace parts {

CommandState rule_script_window(const CommandContext&) { return {has_script_window_opener(), -1, {}}; }

bool run_script_window(CommandContext&) {
  if (!has_script_window_opener()) return false;
  script_window_opener()();
  return true;
}

}  // namespace parts

}  // namespace desk
