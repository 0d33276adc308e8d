// Insert > Component: the insertion wizard's choice made into a component equation at the
// cursor (a new equation in free space); Component Properties and Format > Graph > 3-D Plot: the
// property sheet of the control the current (or the one selected) component equation hosts.
#include <optional>
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "platform/class_table.h"
#include "platform/guid.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {

eqRegion* component_target(const CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  if (eq == nullptr) {
    const docDocument* d = rules::core(c);
    if (d != nullptr && d->first_marked() != nullptr && d->first_marked() == d->last_marked())
      eq = d->first_marked()->castToEq();
  }
  return eq != nullptr && eq->component_control_item() != nullptr ? eq : nullptr;
}

namespace component_commands {

// A class name as the item keeps it ("{CLSID}" or a ProgID) made a class id.
std::optional<CLSID> class_id_of(const std::string& name) {
  if (std::optional<GUID> id = ts::parse_guid(name)) return id;
  CLSID id{};
  if (SUCCEEDED(ts::clsid_from_progid(name, &id))) return id;
  return std::nullopt;
}

bool hosts_plot3d(eqRegion* eq) {
  auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
  if (item == nullptr || item->component_item() == nullptr) return false;
  const std::optional<CLSID> hosted = class_id_of(item->component_item()->class_name());
  const std::optional<CLSID> plot = class_id_of(eqRegion::kPlot3DControl);
  return hosted && plot && *hosted == *plot;
}

}  // namespace component_commands

CommandState rule_insert_component(const CommandContext& c) { return rule_insert_math(c); }

bool run_insert_component(CommandContext& c) {
  if (c.view == nullptr || c.target == nullptr || rules::locked(c)) return false;
  const std::optional<std::string> prog_id = c.target->ask_component();
  return prog_id && insert_wizard_component(c, *prog_id);
}

CommandState rule_component_properties(const CommandContext& c) {
  return rules::idle_and(component_target(c) != nullptr && rules::level(c) == 0);
}

CommandState rule_plot3d_format(const CommandContext& c) {
  return rules::idle_and(rules::level(c) == 0 && component_commands::hosts_plot3d(component_target(c)));
}

bool run_component_properties(CommandContext& c) {
  eqRegion* eq = component_target(c);
  if (eq == nullptr || c.target == nullptr || !c.target->component_properties_dialog(*eq)) return false;
  // An applied sheet changed the control's stored state: the worksheet is to be saved again.
  if (docDocument* d = eq->document()) d->document_changed(1);
  eq->pack_and_invalidate(0);
  return true;
}

}  // namespace desk::parts
