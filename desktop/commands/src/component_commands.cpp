// Insert > Component: the insertion wizard's choice made into a component equation at the
// cursor (a new equation in free space); Format > Component Properties: the hosted control's
// property sheet.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document_view.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {

CommandState rule_insert_component(const CommandContext& c) { return rule_insert_math(c); }

bool run_insert_component(CommandContext& c) {
  if (c.view == nullptr || c.target == nullptr || rules::locked(c)) return false;
  const std::optional<std::string> prog_id = c.target->ask_component();
  return prog_id && insert_wizard_component(c, *prog_id);
}

CommandState rule_component_properties(const CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  return rules::idle_and(eq != nullptr && rules::level(c) == 0 && eq->component_control_item() != nullptr);
}

bool run_component_properties(CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  if (eq == nullptr || c.target == nullptr || !c.target->component_properties_dialog(*eq)) return false;
  eq->pack_and_invalidate(0);
  return true;
}

}  // namespace desk::parts
