#pragma once
// Menus, toolbars, context menus and key bindings built from the command table. One
// CommandActions per main window holds a QAction for every command; the actions' enabled,
// checked and text states follow command_state when a menu opens and on a short idle timer.
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/command_table.h"
#include "desktop/shortcut_sets.h"

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;
class docDocument;
class docRegion;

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
  // The command being run by trigger now (the innermost when one runs another), 0 when none: a
  // dialog that a command opens is that command's (its help is the command's page).
  int running_command() const { return running_; }

  // The menu bar of the table's menu paths, in table order; each menu updates its actions'
  // states when it opens. Items show their command's toolbar image and shortcut.
  void fill_menu_bar(QMenuBar* bar) const;
  // A popup of the given commands (0 is a separator), states set by the context-menu rules.
  QMenu* context_menu(std::span<const int> ids, QWidget* parent) const;
  // Makes every command's shortcut work inside `window` (actions added to it). The key of a
  // command greyed while a calculation runs (Redo after an Undo's calculation began, say) is
  // not lost: the command runs once the calculation has ended.
  void bind_keys(QWidget* window) const;
  // The commands whose keys wait for the running calculation to end, in the order typed.
  const std::vector<int>& waiting_commands() const { return waiting_; }
  // Gives every action its key of `set` (the table's keys at first).
  void use_shortcut_set(ShortcutSet set);
  ShortcutSet shortcut_set() const { return shortcut_set_; }

  // The idle update interval in milliseconds (0 stops it).
  void set_update_interval(int ms);

  bool eventFilter(QObject* watched, QEvent* event) override;

 Q_SIGNALS:
  // After a command ran from an action: its id and whether it acted.
  void commandRun(int id, bool acted);
  // After every update of the actions' states (bars update their own controls then).
  void statesUpdated();

 private:
  ContextProvider provider_;
  std::map<int, QAction*> actions_;
  // Runs the waiting commands once no calculation runs.
  void run_waiting();
  bool in_bound_window(QObject* object) const;

  QTimer* timer_ = nullptr;
  QTimer* waiting_timer_ = nullptr;
  std::vector<int> waiting_;
  mutable std::vector<QPointer<QWidget>> bound_windows_;
  mutable int paused_interval_ = 0;
  ShortcutSet shortcut_set_ = ShortcutSet::standard;  // the idle update's interval while a context menu shows
  int running_ = 0;
};

// Where a command's toolbar image comes from: the icon theme (the desktop's, Adwaita where it
// names none or lacks the image), the program's own SVG images, or a badge drawn with the
// command's initials when neither has it.
enum class CommandIconSource { none, theme, own, badge };
CommandIconSource command_icon_source(const CommandInfo& info);
// The toolbar image of a command from that source; a null icon for a command without image.
QIcon command_icon(const CommandInfo& info);
// A button's tooltip: the command's name without mnemonic or dots, and its key in brackets.
QString command_tooltip(const CommandInfo& info, std::string_view key);

// Greys and checks every item of a context menu and its submenus by those rules; items whose
// command lies in 12000..12100 belong to the region that added them and are left alone, as are
// entries their region added greyed.
void update_context_menu(QMenu* menu, const CommandContext& context);

// Puts the entries the region adds for a document point (x, y) at the top of a context menu (popups as
// submenus, checked entries checked, greyed ones greyed); the menu's own items with the same
// commands are dropped.
// A chosen entry is run by the region (an equation's own action), else through the document's
// command routing, inside `run` (the window's guard); the entries the region leaves to the window
// (Trace Error) run as commands of the table in `window`, when given. False when the region
// added nothing.
using EntryRunner = std::function<void(const std::function<void()>&)>;
bool add_region_entries(QMenu* menu, docDocument* doc, docRegion* region, int x, int y, const EntryRunner& run,
                        const CommandContext* window = nullptr);

// A menu assembled from several sources (a region's entries, the table's commands, a component's
// popup) can give two entries one mnemonic, and a key then opens neither, or give an entry none:
// each later entry of a clash, and each entry without a mnemonic, takes the first letter of its
// text that no entry of its menu claims, or none when every one is claimed. Earlier entries keep
// theirs; submenus are settled alike.
void settle_mnemonics(QMenu& menu);
// The entries whose text an earlier entry of the same menu shows are left out (a hosted
// control's Copy, Paste and Properties come before the worksheet's and stand for them), with the
// separators that would then stand side by side or at an end.
void drop_repeated_entries(QMenu& menu);

}  // namespace desk
