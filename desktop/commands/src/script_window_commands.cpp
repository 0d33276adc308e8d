#include "desktop/script_window_command.h"

#include "desktop/program_registry.h"

namespace desk::parts {

CommandState rule_script_window(const CommandContext&) {
  return {static_cast<bool>(registered(&ProgramRegistry::open_script_window)), -1, {}};
}

bool run_script_window(CommandContext&) { return run_registered(&ProgramRegistry::open_script_window); }

}  // namespace desk::parts
