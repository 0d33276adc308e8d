// The developer commands: the debug text of the current equation.
#include "command_conditions.h"
#include "command_parts.h"

namespace desk::parts {

CommandState rule_equation_debug_view(const CommandContext& c) {
  return rules::enabled_if(c.target != nullptr && rules::current_math(c) != nullptr);
}

bool run_equation_debug_view(CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  return eq != nullptr && c.target != nullptr && c.target->equation_debug_view(*eq);
}

}  // namespace desk::parts
