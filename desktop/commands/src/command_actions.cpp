// The QActions of the command table for one window, kept in step with the table's rules.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "command_conditions.h"
#include "desktop/command_tips.h"
#include "desktop/command_ui.h"
#include "desktop/object_verb_commands.h"

namespace desk {

namespace {

constexpr int kUpdateIntervalMs = 250;
// How often the commands whose keys wait ask whether the calculation has ended.
constexpr int kWaitingPollMs = 50;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The state's text, or the table's when the rule gives none.
void apply(QAction& action, const CommandInfo& info, const CommandState& state) {
  action.setEnabled(state.enabled);
  action.setVisible(state.visible);
  if (state.checked >= 0) {
    action.setCheckable(true);
    action.setChecked(state.checked == 1);
  }
  action.setText(state.text.empty() ? qs(info.text) : QString::fromStdString(state.text));
}

// The menu at `path` ("&Format/&Color") under the bar, made on first use.
QMenu* menu_at(QMenuBar& bar, std::string_view path) {
  QMenu* menu = nullptr;
  QList<QAction*> items = bar.actions();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const QString title = qs(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    QMenu* found = nullptr;
    for (QAction* a : items)
      if (a->menu() != nullptr && a->text() == title) found = a->menu();
    if (found == nullptr) found = menu != nullptr ? menu->addMenu(title) : bar.addMenu(title);
    menu = found;
    items = menu->actions();
  }
  return menu;
}

}  // namespace

QString command_tooltip(const CommandInfo& info, std::string_view key) {
  QString name = qs(info.text).remove('&');
  while (name.endsWith('.')) name.chop(1);
  if (key.empty()) return name;
  return name + QStringLiteral(" (") + QKeySequence(qs(key), QKeySequence::PortableText).toString(QKeySequence::NativeText) +
         QLatin1Char(')');
}

CommandActions::CommandActions(ContextProvider provider, QObject* parent)
    : QObject(parent), provider_(std::move(provider)), timer_(new QTimer(this)) {
  for (const CommandInfo& info : command_table()) {
    auto* action = new QAction(qs(info.text), this);
    action->setObjectName(qs(info.name));
    action->setData(info.id);
    if (!info.shortcut.empty()) {
      action->setShortcut(QKeySequence(qs(info.shortcut), QKeySequence::PortableText));
      action->setShortcutVisibleInContextMenu(true);
    }
    action->setToolTip(command_tooltip(info, info.shortcut));
    action->setStatusTip(qs(command_tip(info.name)));
    action->setIcon(command_icon(info));
    action->setIconVisibleInMenu(!info.image.empty());
    const int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { trigger(id); });
    actions_.emplace(id, action);
  }
  connect(timer_, &QTimer::timeout, this, &CommandActions::update_states);
  timer_->start(kUpdateIntervalMs);
  waiting_timer_ = new QTimer(this);
  waiting_timer_->setInterval(kWaitingPollMs);
  connect(waiting_timer_, &QTimer::timeout, this, &CommandActions::run_waiting);
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

CommandActions::~CommandActions() = default;

QAction* CommandActions::action(int id) const {
  const auto it = actions_.find(id);
  return it != actions_.end() ? it->second : nullptr;
}

QAction* CommandActions::action(std::string_view name) const {
  const CommandInfo* info = find_command(name);
  return info != nullptr ? action(info->id) : nullptr;
}

void CommandActions::update_states() {
  const CommandContext context = provider_();
  for (const CommandInfo& info : command_table()) apply(*actions_.at(info.id), info, command_state(info.id, context));
  if (QAction* verbs = action(kObjectVerbCommand)) update_object_verb_action(*verbs, context, provider_);
  Q_EMIT statesUpdated();
}

bool CommandActions::trigger(int id) {
  // run_command lets no exception out: the outer command is back when it returns.
  const int outer = running_;
  running_ = id;
  CommandContext context = provider_();
  const bool acted = run_command(id, context);
  running_ = outer;
  Q_EMIT commandRun(id, acted);
  update_states();
  return acted;
}

void CommandActions::fill_menu_bar(QMenuBar* bar) const {
  for (const CommandInfo& info : command_table()) {
    if (info.menu.empty()) continue;
    QMenu* menu = menu_at(*bar, info.menu);
    if (command_starts_group(info.id) && !menu->isEmpty()) menu->addSeparator();
    menu->addAction(actions_.at(info.id));
  }
  // Every menu brings its items up to date as it opens.
  const auto hook = [this](QMenu* menu, auto& self) -> void {
    connect(menu, &QMenu::aboutToShow, this, &CommandActions::update_states);
    for (QAction* a : menu->actions())
      if (a->menu() != nullptr) self(a->menu(), self);
  };
  for (QAction* a : bar->actions())
    if (a->menu() != nullptr) hook(a->menu(), hook);
}

QMenu* CommandActions::context_menu(std::span<const int> ids, QWidget* parent) const {
  auto* menu = new QMenu(parent);
  for (int id : ids) {
    if (id == 0) {
      menu->addSeparator();
    } else if (QAction* a = action(id)) {
      menu->addAction(a);
    }
  }
  update_context_menu(menu, provider_());
  // While it shows, the context-menu rules hold: the idle update waits until it closes.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    paused_interval_ = timer_->isActive() ? timer_->interval() : 0;
    timer_->stop();
    update_context_menu(menu, provider_());
  });
  connect(menu, &QMenu::aboutToHide, this, [this] {
    if (paused_interval_ > 0) timer_->start(paused_interval_);
    paused_interval_ = 0;
  });
  return menu;
}

void CommandActions::bind_keys(QWidget* window) const {
  for (const auto& [id, action] : actions_)
    if (!action->shortcut().isEmpty()) window->addAction(action);
  bound_windows_.emplace_back(window);
}

bool CommandActions::in_bound_window(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return false;
  for (const QPointer<QWidget>& window : bound_windows_)
    if (window != nullptr && (widget == window || window->isAncestorOf(widget))) return true;
  return false;
}

// A key arrives as a key press only when no enabled action takes it: while a calculation runs,
// one of a command greyed meanwhile waits for it to end.
bool CommandActions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !rules::busy() || !in_bound_window(watched)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat()) return false;
  const QKeySequence typed(key->keyCombination());
  for (const auto& [id, action] : actions_) {
    if (action->isEnabled() || action->shortcut().isEmpty() || action->shortcut() != typed) continue;
    waiting_.push_back(id);
    if (!waiting_timer_->isActive()) waiting_timer_->start();
    return true;
  }
  return false;
}

void CommandActions::run_waiting() {
  if (rules::busy()) return;
  waiting_timer_->stop();
  update_states();
  // Each in turn, as typed; one that starts a calculation of its own keeps the rest waiting.
  while (!waiting_.empty() && !rules::busy()) {
    const int id = waiting_.front();
    waiting_.erase(waiting_.begin());
    trigger(id);
  }
  if (!waiting_.empty()) waiting_timer_->start();
}

void CommandActions::use_shortcut_set(ShortcutSet set) {
  shortcut_set_ = set;
  for (const CommandInfo& info : command_table()) {
    const std::string_view key = command_shortcut(info, set);
    QAction* action = actions_.at(info.id);
    action->setShortcut(key.empty() ? QKeySequence() : QKeySequence(qs(key), QKeySequence::PortableText));
    action->setToolTip(command_tooltip(info, key));
  }
}

void CommandActions::set_update_interval(int ms) {
  if (ms <= 0) {
    timer_->stop();
  } else {
    timer_->start(ms);
  }
}

}  // namespace desk
