#include "desktop/view_context_menu.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include "desktop/command_ui.h"
#include "desktop/input_guard.h"
#include "sheetcore/document.h"

namespace desk {
namespace {

// Delete, Separate, Highlight Region, the alignments; Calculate, Disable Evaluation, Optimize
// Region.
constexpr int kRegionMenu[] = {525, 590, 549, 0, 140, 502, 0, 507, 532, 32889};
constexpr int kSeveralMenu[] = {525, 590, 0, 140, 502};
// Select All, the line commands; the insertions; calculation; the view.
constexpr int kFreeSpaceMenu[] = {587, 0, 46, 45, 0, 592, 622, 552, 0, 507, 505, 0, 582, 617, 611};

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
