#include "desktop/view_context_menu.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <vector>

#include "desktop/command_ui.h"
#include "desktop/input_guard.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"

namespace desk {
namespace {

// Delete, Highlight Region, the alignments; Calculate, Disable Evaluation, Optimize Region.
constexpr int kRegionMenu[] = {525, 549, 0, 140, 502, 0, 507, 532, 32889};
constexpr int kSeveralMenu[] = {525, 590, 0, 140, 502};
// Select All, the line commands; the insertions; calculation; the view.
constexpr int kFreeSpaceMenu[] = {587, 0, 46, 45, 0, 592, 622, 552, 0, 507, 505, 0, 582, 617, 611};
// Free space: Select All, the line commands, calculation, the view.
constexpr int kFreeSpaceBase[] = {587, 0, 46, 45, 0, 507, 505, 0, 582, 617, 611};
// The insertions of a worksheet open to editing.
constexpr int kWorksheetInsertions[] = {0, 592, 622, 552};
// Inside an unlocked area: lock or collapse it; inside a locked one: unlock it. In an e-book an
// unlocked area may only be collapsed.
constexpr int kUnlockedArea[] = {0, 565, 625};
constexpr int kLockedArea[] = {0, 609};
constexpr int kBookArea[] = {0, 625};
// Regions on top of each other: which one shows in front, or moving them apart.
constexpr int kOverlapping[] = {0, 334, 335, 590};
constexpr int kClearDisplayBits[] = {0, 32962};
// The developer's entries: the debugger, the region walk, the editing-tree cases; over an
// equation its debug view.
constexpr int kDebugger[] = {0, 32854, 127, 644};
constexpr int kEquationDebugger[] = {0, 32862};

void append(std::vector<int>& ids, std::span<const int> more) { ids.insert(ids.end(), more.begin(), more.end()); }

// Whether other regions overlap the one the menu is for.
bool overlapped(docDocument& doc, docRegion* region) {
  if (region == nullptr) return false;
  std::vector<docRegion*> found;
  doc.locate(region->getBox(), &found);
  return found.size() > 1;
}

}  // namespace

MenuPlace context_menu_place(const docDocument& doc) {
  if (doc.current_region() != nullptr) return MenuPlace::region;
  const docRegion* first = doc.first_marked();
  if (first == nullptr) return MenuPlace::free_space;
  return first == doc.last_marked() ? MenuPlace::region : MenuPlace::several_regions;
}

std::span<const int> context_menu_commands(MenuPlace place) {
  switch (place) {
    case MenuPlace::region: return kRegionMenu;
    case MenuPlace::several_regions: return kSeveralMenu;
    case MenuPlace::free_space: return kFreeSpaceMenu;
  }
  return {};
}

std::vector<int> context_menu_commands(docDocument& doc, const ContextMenuExtras& extras) {
  const MenuPlace place = context_menu_place(doc);
  std::vector<int> ids;
  if (place != MenuPlace::free_space) {
    append(ids, context_menu_commands(place));
    docRegion* region = doc.current_region() != nullptr ? doc.current_region() : doc.first_marked();
    if (place == MenuPlace::region && overlapped(doc, region)) append(ids, kOverlapping);
    if (extras.debugger && doc.current_region() != nullptr && doc.current_region()->castToEq() != nullptr)
      append(ids, kEquationDebugger);
    return ids;
  }
  append(ids, kFreeSpaceBase);
  const bool editable = doc.get_protected() < 2;
  if (doc.is_handbook()) {
    if (doc.CursorInUnlockedArea()) append(ids, kBookArea);
    return ids;
  }
  if (editable) {
    if (doc.CursorInUnlockedArea()) append(ids, kUnlockedArea);
    else if (doc.CursorInLockedArea()) append(ids, kLockedArea);
    append(ids, kWorksheetInsertions);
    if (extras.clear_display_bits) append(ids, kClearDisplayBits);
    if (extras.debugger) append(ids, kDebugger);
  }
  return ids;
}

std::unique_ptr<QMenu> build_context_menu(std::span<const int> ids, const CommandContext& context,
                                          const std::function<bool(int)>& accepted, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(parent);
  bool separator_due = false;
  for (const int id : ids) {
    if (id == 0) {
      separator_due = !menu->isEmpty();
      continue;
    }
    const CommandInfo* info = find_command(id);
    if (info == nullptr || !accepted(id)) continue;
    if (separator_due) menu->addSeparator();
    separator_due = false;
    QAction* item = menu->addAction(QString::fromUtf8(info->text.data(), static_cast<qsizetype>(info->text.size())));
    item->setData(id);
    item->setIcon(command_icon(*info));
    QObject::connect(item, &QAction::triggered, menu.get(), [context, id] {
      CommandContext run_in = context;
      run_guarded([&] { run_command(id, run_in); });
    });
  }
  if (menu->isEmpty()) return nullptr;
  update_context_menu(menu.get(), context);
  return menu;
}

}  // namespace desk
