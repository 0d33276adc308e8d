#include "desktop/plot3d_property_sheet.h"
#include "desktop/whole_tab_titles.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace desk {

Plot3DPropertySheet::Plot3DPropertySheet(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  desk::show_whole_tab_titles(*tabs_);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply | QDialogButtonBox::Help, this);
  apply_ = buttons->button(QDialogButtonBox::Apply);
  help_ = buttons->button(QDialogButtonBox::Help);
  help_->setEnabled(false);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (show_help_ && current_ >= 0) show_help_(views_[static_cast<size_t>(current_)]->page());
  });
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, [this] { apply_all(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == current_ || index < 0) return;
    if (current_ >= 0 && !leave(current_)) {
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(current_);
      return;
    }
    current_ = index;
    auto* view = views_[static_cast<size_t>(index)];
    view->page().activate();
    view->show_model();
    shown_[static_cast<size_t>(index)] = true;
  });
}

void Plot3DPropertySheet::set_help(std::function<void(const plot3d::pages::PlotPage&)> help) {
  show_help_ = std::move(help);
  help_->setEnabled(static_cast<bool>(show_help_));
}

void Plot3DPropertySheet::add_page(Plot3DPageView* view, const QString& title) {
  views_.push_back(view);
  shown_.push_back(false);
  const QSignalBlocker block(tabs_);
  tabs_->addTab(view, title);
}

void Plot3DPropertySheet::open_on(int index) {
  if (index < 0 || index >= static_cast<int>(views_.size())) index = 0;
  if (views_.empty()) return;
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  current_ = index;
  views_[static_cast<size_t>(index)]->page().activate();
  views_[static_cast<size_t>(index)]->show_model();
  shown_[static_cast<size_t>(index)] = true;
}

bool Plot3DPropertySheet::leave(int index) {
  auto* view = views_[static_cast<size_t>(index)];
  view->store_model();
  std::string message;
  if (view->page().kill_active(&message)) {
    message_.clear();
    return true;
  }
  message_ = QString::fromStdString(message);
  if (isVisible()) QMessageBox::warning(this, windowTitle(), message_);
  return false;
}

bool Plot3DPropertySheet::apply_all() {
  if (current_ >= 0) views_[static_cast<size_t>(current_)]->store_model();
  bool changed = false;
  for (size_t i = 0; i < views_.size(); ++i) {
    if (!shown_[i]) continue;
    changed = changed || views_[i]->page().modified();
    std::string message;
    if (!views_[i]->page().apply(&message)) {
      message_ = QString::fromStdString(message);
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(static_cast<int>(i));
      current_ = static_cast<int>(i);
      return false;
    }
  }
  if (changed && after_apply_) {
    std::string message;
    if (!after_apply_(&message)) {
      message_ = QString::fromStdString(message);
      return false;
    }
  }
  return true;
}

void Plot3DPropertySheet::accept() {
  if (apply_all()) QDialog::accept();
}

}  // namespace desk
