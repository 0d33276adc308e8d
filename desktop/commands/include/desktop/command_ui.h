#pragma once
// Menus, toolbars, context menus and key bindings built from the command table. One
// CommandActions per main window holds a QAction for every command; the actions' enabled,
// checked and text states follow command_state when a menu opens and on a short idle timer.
#include <QObject>

#include <functional>
#include <map>
#include <span>
#include <string_view>

#include "desktop/command_table.h"

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;

namespace desk {

class CommandActions : public QObject {
  Q_OBJECT

 public:
  // The context (active document, its view, the target) a command is asked about and run in.
  using ContextProvider = std::function<CommandContext()>;

  explicit CommandActions(ContextProvider provider, QObject* parent = nullptr);
  ~CommandActions() override;

  QAction* action(int id) const;
  QAction* action(std::string_view name) const;
  // The active worksheet, its view and the target, as the provider gives them now.
  CommandContext context() const { return provider_(); }

  // Every action's state from the table's rules now.
  void update_states();
  // Runs the command the action stands for, as a menu click or its key would.
  bool trigger(int id);

  // The menu bar of the table's menu paths, in table order; each menu updates its actions'
  // states when it opens. Items show their command's toolbar image and shortcut.
  void fill_menu_bar(QMenuBar* bar) const;
  // A popup of the given commands (0 is a separator), states set by the context-menu rules.
  QMenu* context_menu(std::span<const int> ids, QWidget* parent) const;
  // Makes every command's shortcut work inside `window` (actions added to it).
  void bind_keys(QWidget* window) const;

  // The idle update interval in milliseconds (0 stops it).
  void set_update_interval(int ms);

 Q_SIGNALS:
  // After a command ran from an action: its id and whether it acted.
  void commandRun(int id, bool acted);
  // After every update of the actions' states (bars update their own controls then).
  void statesUpdated();

 private:
  ContextProvider provider_;
  std::map<int, QAction*> actions_;
  QTimer* timer_ = nullptr;
  mutable int paused_interval_ = 0;  // the idle update's interval while a context menu shows
};

// The toolbar image of a command: the desktop theme's icon of that name, else a small drawn
// one; a null icon for a command without image.
QIcon command_icon(const CommandInfo& info);

// Greys and checks every item of a context menu and its submenus by those rules; items whose
// command lies in 12000..12100 belong to the region that added them and are left alone.
void update_context_menu(QMenu* menu, const CommandContext& context);

}  // namespace desk
