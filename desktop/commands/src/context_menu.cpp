// The context-menu rules: a grey query and a check query per command, filled from the document
// once per menu, and the walk that applies them to a menu and its submenus.
#include <QAction>
#include <QMenu>

#include <optional>

#include "command_conditions.h"
#include "command_parts.h"
#include "desktop/command_ui.h"
#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_menus.h"

namespace desk {

namespace {

using namespace rules;

// Items regions add themselves keep the state their region gave them.
constexpr int kRegionItemsFirst = 12000;
constexpr int kRegionItemsLast = 12100;
// The verbs of embedded objects are never greyed by the rules; an entry its region greyed stays so.
constexpr int kObjectVerbFirst = 57872;
constexpr int kObjectVerbLast = 57887;
constexpr const char* kRegionGreyed = "regionGreyed";
constexpr uint32_t kSolverOptions = 32927;
constexpr uint32_t kSolverReport = 32941;
constexpr uint32_t kFormatXYPlot = 615;
constexpr uint32_t kFormatPolarPlot = 576;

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
    case 617:
    case 57612: return !doc;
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

// Entries of an equation whose dialogs the window runs through the command table: the error
// trace, the solver's, a graph's format sheet.
bool leaves_to_window(uint32_t id) {
  return id == eq_menu::kTraceError || id == kSolverOptions || id == kSolverReport || id == kFormatXYPlot ||
         id == kFormatPolarPlot;
}

// Runs a region's entry: an equation's or embedded object's own action, else the document's
// routing. Other regions carry out none of their entries: the window's commands do.
void run_region_entry(docDocument* doc, unsigned long tag, uint32_t id, shpPoint at,
                      const std::optional<CommandContext>& window) {
  docRegion* region = doc->find_region_for_tag(tag);
  if (region == nullptr) return;
  eqRegion* eq = region->castToEq();
  if (eq != nullptr && eq->DoContextMenuAction(static_cast<uint16_t>(id), at) != 0) return;
  COleDocItem* ole = ole_doc_item_of_region(region);
  if (ole != nullptr && ole->DoContextMenuAction(id) != 0) return;
  if (eq == nullptr && ole == nullptr && window && find_command(static_cast<int>(id)) != nullptr) {
    CommandContext c = *window;
    run_command(static_cast<int>(id), c);
    return;
  }
  doc->OnCmdMsg(id, 0, nullptr);
}

QList<QAction*> region_actions(const std::vector<ContextMenuItem>& items, QMenu* owner, docDocument* doc,
                               unsigned long tag, shpPoint at, const EntryRunner& run,
                               const std::optional<CommandContext>& window) {
  QList<QAction*> out;
  for (const ContextMenuItem& item : items) {
    if (item.is_separator()) {
      auto* separator = new QAction(owner);
      separator->setSeparator(true);
      out.push_back(separator);
      continue;
    }
    auto* action = new QAction(QString::fromStdString(item.text), owner);
    if (item.is_popup()) {
      auto* sub = new QMenu(owner);
      sub->addActions(region_actions(item.popup, sub, doc, tag, at, run, window));
      action->setMenu(sub);
    } else {
      action->setData(static_cast<int>(item.command));
      action->setCheckable(item.checked);
      action->setChecked(item.checked);
      if (item.greyed) {
        action->setEnabled(false);
        action->setProperty(kRegionGreyed, true);
      }
      const uint32_t id = item.command;
      if (leaves_to_window(id) && window) {
        // The equation leaves its error trace and the solver's dialogs to the window.
        QObject::connect(action, &QAction::triggered, owner, [id, run, context = *window] {
          CommandContext c = context;
          run([&] { run_command(static_cast<int>(id), c); });
        });
      } else {
        QObject::connect(action, &QAction::triggered, owner,
                         [doc, tag, id, at, run, window] { run([&] { run_region_entry(doc, tag, id, at, window); }); });
      }
    }
    out.push_back(action);
  }
  return out;
}

}  // namespace

bool add_region_entries(QMenu* menu, docDocument* doc, docRegion* region, int x, int y, const EntryRunner& run,
                        const CommandContext* window) {
  if (menu == nullptr || doc == nullptr || region == nullptr) return false;
  const shpPoint at(x, y);
  ContextMenu entries;
  if (region->AddToContextMenu(entries, at) == 0 || entries.items.empty()) return false;
  const std::optional<CommandContext> window_context =
      window != nullptr ? std::optional<CommandContext>(*window) : std::nullopt;
  QList<QAction*> added = region_actions(entries.items, menu, doc, region->get_region_tag(), at, run, window_context);
  for (QAction* own : menu->actions()) {
    bool known = false;
    const int id = own->data().toInt(&known);
    if (!known || own->isSeparator()) continue;
    for (const ContextMenuItem& item : entries.items)
      if (!item.is_separator() && static_cast<int>(item.command) == id) {
        menu->removeAction(own);
        break;
      }
  }
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
  if (first != nullptr) {
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    added.push_back(separator);
  }
  menu->insertActions(first, added);
  return true;
}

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
    if (!known || (id >= kRegionItemsFirst && id <= kRegionItemsLast) || item->property(kRegionGreyed).toBool()) continue;
    item->setEnabled(!context_menu_greyed(id, context));
    const int check = context_menu_check(id, context);
    if (check >= 0) {
      item->setCheckable(true);
      item->setChecked(check == 1);
    }
  }
}

}  // namespace desk
