// Collapsing an area behind a bar and expanding it again, from the Format menu and the area
// menus: the area at the free cursor, or the area whose marker is current.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"

namespace desk::parts {

namespace {

// Where the area to collapse is looked for: the current marker's top, else the free cursor.
shpPoint area_point(docDocument& d) {
  if (docRegion* r = d.current_region(); r != nullptr && r->castToLock() != nullptr) return r->getBox().UL();
  return d.cursor_delta();
}

// The unlocked, open area to collapse; null when there is none.
const LockBox* area_to_collapse(docDocument& d) {
  if (docRegion* r = d.current_region(); r != nullptr && r->castToCollapseBar() != nullptr) return nullptr;
  const LockBox* area = d.locked_areas().find_for_point(area_point(d));
  if (area == nullptr || area->collapsed != 0 || area->start == nullptr || area->end == nullptr) return nullptr;
  return d.locked_areas().state_of(area->handle, 0) == 0 ? area : nullptr;
}

// The current collapse bar when its area is not locked.
docRegion* bar_to_expand(docDocument& d) {
  docRegion* r = d.current_region();
  const void* bar = r != nullptr ? r->castToCollapseBar() : nullptr;
  if (bar == nullptr) return nullptr;
  const int handle = d.locked_areas().handle_of(bar);
  return handle == 0 || d.locked_areas().state_of(handle, 0) == 0 ? r : nullptr;
}

}  // namespace

CommandState rule_collapse_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && area_to_collapse(*d) != nullptr);
}

CommandState rule_expand_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && bar_to_expand(*d) != nullptr);
}

bool run_collapse_area(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || area_to_collapse(*d) == nullptr) return false;
  d->set_cursor(area_point(*d));
  d->tsCOLLAPSE_LOCKREGIONPAIR();
  return true;
}

bool run_expand_area(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || bar_to_expand(*d) == nullptr) return false;
  d->tsEXPAND_INCLUDE();
  return true;
}

}  // namespace desk::parts
