#pragma once
// Copying menus, for context menus made of a main menu's items.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QMenu;
class QWidget;
QT_END_NAMESPACE

namespace desk {

// Appends a copy of each item of `source` to `target`, in order: separators as separators,
// commands with their text, icon, shortcut, check and enabled state and data (the command id);
// triggering a copy triggers its original while that exists. Submenus are copied as new
// submenus when `copy_submenus` is set, and skipped otherwise.
void AppendAllItems(const QMenu& source, QMenu& target, bool copy_submenus);

// When the first item of `resource` (a menu bar or menu) opens a submenu, appends a copy of
// that submenu's items, submenus included, to `menu`; otherwise (or with no resource) nothing.
void AddMenuToContextMenu(QMenu& menu, const QWidget* resource);

}  // namespace desk
