#include "desktop/window_list_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/modal_runner.h"

namespace desk {

WindowListDialog::WindowListDialog(const std::vector<std::string>& titles, int active, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(tr("Select Window"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("Select &window:"), this);
  label->setBuddy(list_);
  layout->addWidget(label);
  for (const std::string& title : titles) list_->addItem(QString::fromStdString(title));
  if (active >= 0 && active < list_->count()) list_->setCurrentRow(active);
  layout->addWidget(list_);
  add_ok_cancel_buttons(this, layout);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<int> WindowListDialog::chosen() const {
  const int row = list_->currentRow();
  return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

std::optional<int> choose_window(QWidget* parent, const std::vector<std::string>& titles, int active) {
  WindowListDialog dialog(titles, active, parent);
  if (!run_modal_accepted(dialog)) return std::nullopt;
  return dialog.chosen();
}

}  // namespace desk
