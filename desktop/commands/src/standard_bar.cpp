// The standard bar: the command buttons and the zoom list of the active view.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QToolButton>

#include "desktop/command_toolbar.h"
#include "desktop/command_ui.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"

namespace desk {

namespace {

QString zoom_text(int percent) { return QStringLiteral("%1%").arg(percent); }

}  // namespace

StandardBar::StandardBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent)
    : CommandToolBar(info, actions, parent), zoom_box_(new QComboBox(this)) {
  zoom_box_->setObjectName(QStringLiteral("ZoomList"));
  zoom_box_->setToolTip(tr("Zoom"));
  zoom_box_->setEditable(false);
  // A zoom picked from the list leaves the keyboard with the worksheet: the list never takes
  // the focus, so arrow keys typed afterwards move in the worksheet, not through the list.
  zoom_box_->setFocusPolicy(Qt::NoFocus);
  for (int percent : zoom_list_.entries()) zoom_box_->addItem(zoom_text(percent));
  zoom_box_->setEnabled(false);
  connect(zoom_box_, &QComboBox::activated, this, &StandardBar::choose);
  connect(&actions, &CommandActions::statesUpdated, this, &StandardBar::update_zoom);
  rebuild();
}

QWidget* StandardBar::control_for(int command) { return command == ZOOM_LIST_COMMAND ? zoom_box_ : nullptr; }

void StandardBar::set_template_menu(QMenu* menu) {
  template_menu_ = menu;
  after_rebuild();
}

// The New button keeps its drop-down through every change of the layout.
void StandardBar::after_rebuild() {
  constexpr int kFileNew = 57600;
  QAction* file_new = actions_.action(kFileNew);
  auto* button = file_new != nullptr ? qobject_cast<QToolButton*>(widgetForAction(file_new)) : nullptr;
  if (button == nullptr || template_menu_ == nullptr) return;
  button->setMenu(template_menu_);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

void StandardBar::choose(int index) {
  docDocumentView* view = actions_.context().view;
  if (view == nullptr) return;
  view->set_zoom(zoom_list_.percent_at(index));
  view->document()->UpdateAllViews(HINT_REDRAW);
  update_zoom();
}

void StandardBar::update_zoom() {
  if (zoom_box_->hasFocus() || zoom_box_->view()->isVisible()) return;
  const docDocumentView* view = actions_.context().view;
  const int index = view != nullptr ? zoom_list_.select(view->zoom()) : -1;
  zoom_box_->setEnabled(index >= 0);
  if (index < 0) return;
  const std::vector<int>& entries = zoom_list_.entries();
  const QSignalBlocker quiet(zoom_box_);
  for (size_t i = 0; i < entries.size(); ++i) {
    const QString text = zoom_text(entries[i]);
    if (static_cast<int>(i) >= zoom_box_->count()) {
      zoom_box_->addItem(text);
    } else if (zoom_box_->itemText(static_cast<int>(i)) != text) {
      zoom_box_->setItemText(static_cast<int>(i), text);
    }
  }
  zoom_box_->setCurrentIndex(index);
}

}  // namespace desk
