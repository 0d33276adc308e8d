#include "desktop/context_help_mode.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>

#include "desktop/command_ui.h"
#include "desktop/context_help.h"
#include "desktop/help_context.h"

namespace desk {

namespace {

bool is_help_key(const QKeyEvent& key) {
  return (key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier) || key.key() == Qt::Key_Help;
}

// The help context of a menu item or button's command; 0 for an item that runs no command (a
// submenu, a separator, an entry of a list the program fills).
uint32_t context_of_action(const QAction* action) {
  if (action == nullptr || action->isSeparator() || action->menu() != nullptr) return 0;
  bool ok = false;
  const int id = action->data().toInt(&ok);
  return ok && id > 0 ? help_context_of_command(id) : 0;
}

// The windows whose F1 this filter answers besides menus: dialogs, and windows that name their
// help context. The main window's F1 is its own command (help on the equation at the cursor).
bool answers_help_key(const QWidget* window, const QWidget* main_window) {
  return window != main_window && (qobject_cast<const QDialog*>(window) != nullptr || help_context_of(window) != 0);
}

}  // namespace

ContextHelp::ContextHelp(QWidget& main_window, CommandActions& actions, std::function<void(uint32_t)> open)
    : QObject(&main_window), main_window_(&main_window), actions_(actions), open_(std::move(open)) {
  qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() { leave_whats_this_mode(); }

void ContextHelp::enter_whats_this_mode() {
  if (whats_this_) return;
  whats_this_ = true;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void ContextHelp::leave_whats_this_mode() {
  if (!whats_this_) return;
  whats_this_ = false;
  QApplication::restoreOverrideCursor();
}

uint32_t ContextHelp::context_of(QWidget* widget, const QPoint& local_position) const {
  if (auto* menu = qobject_cast<QMenu*>(widget))
    return context_of_action(local_position.x() < 0 ? menu->activeAction() : menu->actionAt(local_position));
  // A toolbar's button stands for its action's command; a floating palette's names its command.
  for (QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
    auto* button = qobject_cast<QToolButton*>(w);
    if (button == nullptr) continue;
    if (const uint32_t context = context_of_action(button->defaultAction())) return context;
    bool ok = false;
    const int command = button->property("command").toInt(&ok);
    if (ok && command > 0) return help_context_of_command(command);
  }
  return static_cast<uint32_t>(help_context_of(widget));
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // A dialog a command opens, which names no help of its own, is that command's.
      if (auto* window = qobject_cast<QDialog*>(watched);
          window != nullptr && window->isWindow() && help_context_of(window) == 0 && actions_.running_command() != 0)
        set_help_context(*window, static_cast<int>(help_context_of_command(actions_.running_command())));
      return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      return whats_this_click(watched, event) || help_key(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      return whats_this_click(watched, event);
    default:
      return false;
  }
}

bool ContextHelp::help_key(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !is_help_key(*static_cast<QKeyEvent*>(event))) return false;
  QWidget* window = widget->window();
  const bool menu = qobject_cast<QMenu*>(window) != nullptr;
  if (!menu && !answers_help_key(window, main_window_)) return false;
  // Taken from the shortcuts (the main window's F1 would answer a menu's), then answered as a key.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  QWidget* focus = QApplication::focusWidget();
  QWidget* asked = menu ? window : (focus != nullptr && focus->window() == window ? focus : widget);
  open_after_closing_menus(context_of(asked, QPoint(-1, -1)));
  return true;
}

bool ContextHelp::whats_this_click(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && swallow_release_) {
    swallow_release_ = false;
    return true;
  }
  if (!whats_this_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
    } else if (QApplication::activePopupWidget() == nullptr) {
      leave_whats_this_mode();
    } else {
      return false;  // Esc closes the open menu first
    }
    return true;
  }
  // The menus open as they always do, to reach their items.
  if (qobject_cast<QMenuBar*>(widget) != nullptr) return false;
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (auto* menu = qobject_cast<QMenu*>(widget)) {
    const QAction* item = menu->actionAt(at);
    if (item == nullptr || item->isSeparator() || item->menu() != nullptr) return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) return true;
  leave_whats_this_mode();
  swallow_release_ = true;
  open_after_closing_menus(context_of(widget, at));
  return true;
}

void ContextHelp::open_after_closing_menus(uint32_t context) {
  for (int i = 0; i < 16 && QApplication::activePopupWidget() != nullptr; ++i) QApplication::activePopupWidget()->close();
  // Shown once the key or click is over, outside a context menu's own event loop.
  QMetaObject::invokeMethod(
      this, [this, context] { open_(context); }, Qt::QueuedConnection);
}

}  // namespace desk
