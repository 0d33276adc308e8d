#include "toolbar_customize_dialog.h"
#include "desktop/dialog_buttons.h"
#include "desktop/help_pages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace desk {

ToolbarCustomizeDialog::ToolbarCustomizeDialog(const QString& title, std::span<const int> available,
                                               std::vector<int> current, std::function<QString(int)> label,
                                               QWidget* parent)
    : QDialog(parent), layout_(available, std::move(current)), label_(std::move(label)) {
  setWindowTitle(tr("Customize Toolbar - %1").arg(title));
  available_ = new QListWidget(this);
  current_ = new QListWidget(this);
  auto* add = new QPushButton(tr("&Add ->"), this);
  auto* remove = new QPushButton(tr("<- &Remove"), this);
  auto* up = new QPushButton(tr("Move &Up"), this);
  auto* down = new QPushButton(tr("Move &Down"), this);
  auto* reset_button = new QPushButton(tr("R&eset"), this);
  auto* buttons = ok_cancel_buttons(this);
  help_ = buttons->addButton(QDialogButtonBox::Help);

  auto* middle = new QVBoxLayout;
  for (QPushButton* b : {add, remove, up, down, reset_button}) middle->addWidget(b);
  middle->addStretch();
  auto* grid = new QGridLayout(this);
  auto* available_label = new QLabel(tr("A&vailable buttons:"), this);
  available_label->setBuddy(available_);
  auto* current_label = new QLabel(tr("&Toolbar buttons:"), this);
  current_label->setBuddy(current_);
  grid->addWidget(available_label, 0, 0);
  grid->addWidget(current_label, 0, 2);
  grid->addWidget(available_, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(current_, 1, 2);
  grid->addWidget(buttons, 2, 0, 1, 3);

  connect(add, &QPushButton::clicked, this, &ToolbarCustomizeDialog::add_selected);
  connect(remove, &QPushButton::clicked, this, &ToolbarCustomizeDialog::remove_selected);
  connect(up, &QPushButton::clicked, this, [this] { move_selected(-1); });
  connect(down, &QPushButton::clicked, this, [this] { move_selected(1); });
  connect(reset_button, &QPushButton::clicked, this, &ToolbarCustomizeDialog::reset);
  // The window's page of the help tells how toolbars are customised.
  connect(help_, &QPushButton::clicked, this, [this] {
    if (!show_help_page("window.html"))
      QMessageBox::information(this, windowTitle(), tr("The help pages are not installed."));
  });
  refill(0);
}

void ToolbarCustomizeDialog::refill(int current_row) {
  available_->clear();
  for (int command : layout_.addable()) {
    auto* item = new QListWidgetItem(label_(command), available_);
    item->setData(Qt::UserRole, command);
  }
  current_->clear();
  for (int command : layout_.current()) {
    auto* item = new QListWidgetItem(label_(command), current_);
    item->setData(Qt::UserRole, command);
  }
  available_->setCurrentRow(0);
  current_->setCurrentRow(std::min(current_row, current_->count() - 1));
}

// The chosen available button goes before the chosen toolbar button (at the end without one).
void ToolbarCustomizeDialog::add_selected() {
  const QListWidgetItem* item = available_->currentItem();
  if (item == nullptr) return;
  const int row = current_->currentRow();
  const size_t at = row < 0 ? layout_.current().size() : static_cast<size_t>(row);
  if (layout_.insert(item->data(Qt::UserRole).toInt(), at)) refill(static_cast<int>(at));
}

void ToolbarCustomizeDialog::remove_selected() {
  const int row = current_->currentRow();
  if (row >= 0 && layout_.remove(static_cast<size_t>(row))) refill(row);
}

void ToolbarCustomizeDialog::move_selected(int step) {
  const int row = current_->currentRow();
  const int to = row + step;
  if (row >= 0 && to >= 0 && layout_.move(static_cast<size_t>(row), static_cast<size_t>(to))) refill(to);
}

void ToolbarCustomizeDialog::reset() {
  layout_.reset();
  refill(0);
}

}  // namespace desk
