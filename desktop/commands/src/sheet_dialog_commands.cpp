// The Properties sheet and the area lock dialogs: their rules read the worksheet; the dialogs
// run through the window side.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/property_targets.h"

namespace desk::parts {

namespace sheet_dialog_commands {

// Whether a region's top-left corner lies in a locked area.
bool in_locked_area(docDocument& d, docRegion* r) {
  const shpBox b = r->getBox();
  return d.locked_areas().locked_at({b.left(), b.top()}, 0) != 0;
}

bool area_at_cursor(docDocument& d) { return d.locked_areas().find_for_point(d.cursor_delta()) != nullptr; }

}  // namespace sheet_dialog_commands

CommandState rule_properties(const CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return {};
  const std::vector<docRegion*> targets = propsheet::target_regions(*d);
  bool open = !targets.empty();
  for (docRegion* r : targets) open = open && !sheet_dialog_commands::in_locked_area(*d, r);
  return rules::idle_and(open);
}

CommandState rule_lock_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && sheet_dialog_commands::area_at_cursor(*d) && !rules::locked(c));
}

CommandState rule_unlock_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && sheet_dialog_commands::area_at_cursor(*d) && rules::locked(c));
}

bool run_properties(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  return c.target->properties_dialog(*c.document);
}

bool run_lock_area(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  if (!c.target->area_lock_dialog(*c.document, false)) return false;
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

bool run_unlock_area(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  if (!c.target->area_lock_dialog(*c.document, true)) return false;
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

bool run_web_options(CommandContext& c) {
  if (c.target == nullptr) return false;
  c.target->web_options();
  return true;
}

}  // namespace desk::parts
