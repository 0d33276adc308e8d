// The context-menu rules: a grey query and a check query per command, filled from the document
// once per menu, and the walk that applies them to a menu and its submenus.
#include <QAction>
#include <QMenu>

#include "command_conditions.h"
#include "command_parts.h"
#include "desktop/command_ui.h"
#include "sheetcore/document.h"

namespace desk {

namespace {

using namespace rules;

// Items regions add themselves keep the state their region gave them.
constexpr int kRegionItemsFirst = 12000;
constexpr int kRegionItemsLast = 12100;
// The verbs of embedded objects are never greyed.
constexpr int kObjectVerbFirst = 57872;
constexpr int kObjectVerbLast = 57887;

bool greyed(int id, const CommandContext& c) {
  const bool doc = core(c) != nullptr;
  switch (id) {
    case 57603: return !doc || read_only_file(c);  // Save
    case 57604: return !doc;                       // Save As
    case 140:
    case 502: {
      const docDocument* d = core(c);
      return d == nullptr || d->first_marked() == nullptr || d->first_marked() == d->last_marked();
    }
    case 505:
    case 507:
    case 579:
    case 582:
    case 611:
    case 617: return !doc;
    case 549: return current_math(c) == nullptr;
    case 552: return !free_space(c);
    case 587:
    case 590: return !doc || region_count(c) == 0;
    case 525: return doc && !parts::rule_delete_regions(c).enabled && !busy();
    case 592: return !parts::rule_insert_area(c).enabled && !busy();
    case 622: return !free_space(c) || marked(c);
    default: return false;
  }
}

}  // namespace

bool context_menu_greyed(int id, const CommandContext& context) {
  if (id >= kObjectVerbFirst && id <= kObjectVerbLast) return false;
  try {
    return greyed(id, context);
  } catch (...) {
    return false;
  }
}

int context_menu_check(int id, const CommandContext& context) {
  const docDocument* d = core(context);
  switch (id) {
    case 505: return d != nullptr && d->get_inhibit() ? 0 : 1;
    case 549: {
      const docRegion* r = current(context);
      return r != nullptr && r->region_type() != RK_EQUATION && (r->flags() & RF_HIGHLIGHT) != 0 ? 1 : 0;
    }
    case 611: return d != nullptr && d->view_mode() ? 1 : 0;
    default: return -1;
  }
}

void update_context_menu(QMenu* menu, const CommandContext& context) {
  for (QAction* item : menu->actions()) {
    if (item->menu() != nullptr) {
      update_context_menu(item->menu(), context);
      continue;
    }
    if (item->isSeparator()) continue;
    bool known = false;
    const int id = item->data().toInt(&known);
    if (!known || (id >= kRegionItemsFirst && id <= kRegionItemsLast)) continue;
    item->setEnabled(!context_menu_greyed(id, context));
    const int check = context_menu_check(id, context);
    if (check >= 0) {
      item->setCheckable(true);
      item->setChecked(check == 1);
    }
  }
}

}  // namespace desk
