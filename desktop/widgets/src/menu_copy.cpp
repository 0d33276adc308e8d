#include "desktop/menu_copy.h"

#include <QMenu>
#include <QPointer>

namespace desk {

namespace {

// Menus nest a few levels; a deeper (or cyclic) nesting is cut here.
constexpr int kMaxMenuDepth = 16;

QAction* copy_command(QAction* original, QMenu& target) {
  auto* copy = new QAction(original->icon(), original->text(), &target);
  copy->setObjectName(original->objectName());
  copy->setIconText(original->iconText());
  copy->setToolTip(original->toolTip());
  copy->setStatusTip(original->statusTip());
  copy->setWhatsThis(original->whatsThis());
  copy->setShortcuts(original->shortcuts());
  copy->setShortcutVisibleInContextMenu(original->isShortcutVisibleInContextMenu());
  copy->setIconVisibleInMenu(original->isIconVisibleInMenu());
  copy->setFont(original->font());
  copy->setCheckable(original->isCheckable());
  copy->setChecked(original->isChecked());
  copy->setEnabled(original->isEnabled());
  copy->setVisible(original->isVisible());
  copy->setData(original->data());
  // The copy runs its original's command.
  QObject::connect(copy, &QAction::triggered, copy, [from = QPointer<QAction>(original)] {
    if (from) from->trigger();
  });
  target.addAction(copy);
  return copy;
}

void append_items(const QMenu& source, QMenu& target, bool copy_submenus, int depth) {
  for (QAction* item : source.actions()) {
    if (item->isSeparator()) {
      target.addSeparator();
    } else if (QMenu* submenu = item->menu()) {
      if (!copy_submenus || depth >= kMaxMenuDepth) continue;
      auto* copy = new QMenu(submenu->title(), &target);
      copy->setIcon(item->icon());
      append_items(*submenu, *copy, true, depth + 1);
      QAction* entry = target.addMenu(copy);
      entry->setEnabled(item->isEnabled());
      entry->setVisible(item->isVisible());
    } else {
      copy_command(item, target);
    }
  }
}

}  // namespace

void AppendAllItems(const QMenu& source, QMenu& target, bool copy_submenus) {
  append_items(source, target, copy_submenus, 0);
}

void AddMenuToContextMenu(QMenu& menu, const QWidget* resource) {
  if (resource == nullptr || resource->actions().isEmpty()) return;
  if (QMenu* first = resource->actions().first()->menu()) AppendAllItems(*first, menu, true);
}

}  // namespace desk
