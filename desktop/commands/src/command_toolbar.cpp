// Customisable toolbars over the command table's actions.
#include "desktop/command_toolbar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QStringList>
#include <QWidgetAction>

#include <memory>

#include "desktop/command_ui.h"
#include "toolbar_customize_dialog.h"

namespace desk {

namespace {

// The bar's context-menu commands.
constexpr int kHideToolbar = 32983;
constexpr int kCustomize = 32984;

QString settings_key(const ToolbarInfo& info) {
  return QStringLiteral("Toolbar/") + QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
}

}  // namespace

CommandToolBar::CommandToolBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent)
    : QToolBar(QString::fromUtf8(info.title.data(), static_cast<qsizetype>(info.title.size())), parent),
      actions_(actions),
      info_(info),
      layout_(info.buttons.begin(), info.buttons.end()) {
  setObjectName(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
  rebuild();
}

void CommandToolBar::set_button_layout(std::span<const int> buttons) {
  layout_ = ToolbarLayout::sanitize(info_.buttons, buttons);
  rebuild();
  Q_EMIT layoutChanged();
}

QWidget* CommandToolBar::control_for(int) { return nullptr; }

QString CommandToolBar::button_label(int command) {
  if (command == 0) return tr("-- Separator --");
  if (QWidget* control = control_for(command)) return control->toolTip();
  if (QAction* a = actions_.action(command)) return a->text().remove('&');
  return QString::number(command);
}

void CommandToolBar::rebuild() {
  for (QAction* a : actions()) {
    removeAction(a);
    if (a->isSeparator()) delete a;
  }
  for (int command : layout_) {
    if (command == 0) {
      addSeparator();
    } else if (QWidget* control = control_for(command)) {
      auto& holder = controls_[command];
      if (holder == nullptr) {
        holder = new QWidgetAction(this);
        holder->setDefaultWidget(control);
      }
      addAction(holder);
    } else if (QAction* a = actions_.action(command)) {
      addAction(a);
    }
  }
  // Controls the user took off the bar stay hidden.
  for (const auto& [command, holder] : controls_)
    if (!actions().contains(holder)) control_for(command)->hide();
  after_rebuild();
}

void CommandToolBar::save_state(QSettings& settings) const {
  QStringList list;
  for (int command : layout_) list << QString::number(command);
  settings.setValue(settings_key(info_), list.join(','));
}

bool CommandToolBar::restore_state(QSettings& settings) {
  const QVariant stored = settings.value(settings_key(info_));
  if (!stored.isValid()) return false;
  const std::optional<std::vector<int>> buttons = ToolbarLayout::parse(stored.toString().toStdString());
  if (!buttons) return false;
  set_button_layout(*buttons);
  return true;
}

QMenu* CommandToolBar::make_context_menu() {
  auto* menu = new QMenu(this);
  QAction* hide_action = menu->addAction(tr("&Hide Toolbar"), this, &QWidget::hide);
  hide_action->setData(kHideToolbar);
  QAction* customize_action = menu->addAction(tr("&Customize..."), this, &CommandToolBar::customize);
  customize_action->setData(kCustomize);
  customize_action->setEnabled(info_.customisable);
  return menu;
}

void CommandToolBar::customize() {
  if (!info_.customisable) return;
  ToolbarCustomizeDialog dialog(windowTitle(), info_.buttons, layout_, [this](int c) { return button_label(c); },
                                this);
  if (dialog.exec() == QDialog::Accepted) set_button_layout(dialog.layout().current());
}

void CommandToolBar::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(make_context_menu());
  menu->exec(event->globalPos());
  event->accept();
}

}  // namespace desk
