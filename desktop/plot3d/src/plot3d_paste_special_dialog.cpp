#include "desktop/plot3d_paste_special_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "platform/message_texts.h"

namespace desk {
namespace {

QString paste_special_text(const char* key) { return QString::fromUtf8(Msg(key)); }

}  // namespace

Plot3DPasteSpecialDialog::Plot3DPasteSpecialDialog(const plot3d::AnnotationData& data, QWidget* parent)
    : QDialog(parent), model_(data) {
  setWindowTitle(paste_special_text("Plot3DPasteSpecialCaption"));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* kinds = new QVBoxLayout;
  paste_ = new QRadioButton(paste_special_text("Plot3DPasteSpecialPaste"), this);
  link_ = new QRadioButton(paste_special_text("Plot3DPasteSpecialLink"), this);
  paste_->setChecked(true);
  link_->setEnabled(model_.link_allowed());
  kinds->addWidget(paste_);
  kinds->addWidget(link_);
  kinds->addStretch();
  body->addLayout(kinds);
  auto* entries = new QVBoxLayout;
  entries->addWidget(new QLabel(paste_special_text("Plot3DPasteSpecialAs"), this));
  list_ = new QListWidget(this);
  for (const plot3d::PasteSpecialEntry& e : model_.entries()) list_->addItem(QString::fromStdString(e.name));
  entries->addWidget(list_);
  body->addLayout(entries);
  layout->addLayout(body);
  result_ = new QLabel(this);
  result_->setWordWrap(true);
  layout->addWidget(result_);
  auto* buttons = add_ok_cancel_buttons(this, layout);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.select(row);
    show_model();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    if (model_.choice().kind != plot3d::kPasteNone) accept();
  });
  connect(link_, &QRadioButton::toggled, this, [this](bool on) {
    model_.set_link(on);
    show_model();
  });
  list_->setCurrentRow(model_.selected());
  show_model();
}

void Plot3DPasteSpecialDialog::show_model() {
  ok_->setEnabled(model_.choice().kind != plot3d::kPasteNone);
  result_->setText(QString::fromStdString(model_.result_text()));
}

std::optional<plot3d::PasteSpecialChoice> Plot3DPasteSpecialDialog::ask(const plot3d::AnnotationData& data,
                                                                         QWidget* parent) {
  Plot3DPasteSpecialDialog dialog(data, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const plot3d::PasteSpecialChoice choice = dialog.model().choice();
  if (choice.kind == plot3d::kPasteNone) return std::nullopt;
  return choice;
}

}  // namespace desk
