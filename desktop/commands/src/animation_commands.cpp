#include "desktop/animation_command.h"

#include "desktop/program_registry.h"

namespace desk::parts {

CommandState rule_playback(const CommandContext&) {
  return {static_cast<bool>(registered(&ProgramRegistry::open_playback)), -1, {}};
}

bool run_playback(CommandContext&) { return run_registered(&ProgramRegistry::open_playback); }

CommandState rule_animate(const CommandContext& c) {
  return {static_cast<bool>(registered(&ProgramRegistry::open_animation)) && c.view != nullptr, -1, {}};
}

bool run_animate(CommandContext& c) {
  return c.view != nullptr && run_registered(&ProgramRegistry::open_animation, c);
}

}  // namespace desk::parts
