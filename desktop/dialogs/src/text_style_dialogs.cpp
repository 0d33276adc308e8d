#include "desktop/text_style_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "desktop/paragraph_dialog.h"
#include "desktop/text_format_dialogs.h"
#include "qt_strings.h"

namespace desk {

CStyleDefineDialog::CStyleDefineDialog(StyleDefinitionModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(tr("Define Style"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name = new QLineEdit(qs(model_.name()), this);
  name->setEnabled(model_.name_enabled());
  based_on = new QComboBox(this);
  for (const std::string& n : model_.based_on_names()) based_on->addItem(qs(n));
  form->addRow(tr("&Name:"), name);
  form->addRow(tr("&Based on:"), based_on);
  layout->addLayout(form);
  description = new QLabel(this);
  description->setWordWrap(true);
  layout->addWidget(description);
  message = new QLabel(this);
  layout->addWidget(message);
  auto* buttons = ok_cancel_buttons(this);
  ok = buttons->button(QDialogButtonBox::Ok);
  QPushButton* font = buttons->addButton(tr("&Font..."), QDialogButtonBox::ActionRole);
  QPushButton* paragraph = buttons->addButton(tr("&Paragraph..."), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.set_name(text.toStdString());
    refresh();
  });
  connect(based_on, &QComboBox::activated, this, [this](int) {
    model_.choose_based_on(based_on->currentText().toStdString());
    refresh();
  });
  connect(font, &QPushButton::clicked, this, [this] {
    model_.edit_font([this](TextFontModel& m) {
      return modal_accepted<CTextPropertyDlg>(this, m);
    });
    refresh();
  });
  connect(paragraph, &QPushButton::clicked, this, [this] {
    model_.edit_paragraph([this](ParagraphModel& m) { return run_paragraph_dialog(this, m); });
    refresh();
  });
  const int at = model_.based_on() != nullptr ? based_on->findText(qs(model_.based_on_name())) : 0;
  based_on->setCurrentIndex(at >= 0 ? at : 0);
  refresh();
}

void CStyleDefineDialog::refresh() {
  description->setText(qs(model_.description()));
  ok->setEnabled(model_.ok_enabled());
}

void CStyleDefineDialog::accept() {
  model_.set_name(name->text().toStdString());
  if (const auto refused = model_.ok()) {
    message->setText(qs(*refused));
    select_for_typing(name);
    return;
  }
  QDialog::accept();
}

bool run_style_define_dialog(QWidget* parent, StyleDefinitionModel& model) {
  return modal_accepted<CStyleDefineDialog>(parent, model);
}

CStyleSheetsDialog::CStyleSheetsDialog(docDocument* doc, QWidget* parent) : QDialog(parent), model_(doc) {
  setWindowTitle(tr("Text Styles"));
  auto* layout = new QHBoxLayout(this);
  list = new QListWidget(this);
  layout->addWidget(list);
  auto* column = new QVBoxLayout;
  apply = new QPushButton(tr("&Apply"), this);
  create = new QPushButton(tr("&New..."), this);
  modify = new QPushButton(tr("&Modify..."), this);
  remove = new QPushButton(tr("&Delete"), this);
  auto* close = new QPushButton(tr("Close"), this);
  for (QPushButton* b : {apply, create, modify, remove, close}) column->addWidget(b);
  column->addStretch();
  layout->addLayout(column);
  const auto definition = [this](StyleDefinitionModel& m) { return run_style_define_dialog(this, m); };
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.select(row);
    refresh();
  });
  connect(list, &QListWidget::itemDoubleClicked, this, [this, definition] {
    if (model_.selected_style() != nullptr) model_.modify(definition);
    refresh();
  });
  connect(apply, &QPushButton::clicked, this, [this] { model_.apply(); });
  connect(remove, &QPushButton::clicked, this, [this] {
    model_.remove();
    refresh();
  });
  connect(create, &QPushButton::clicked, this, [this, definition] {
    model_.create(definition);
    refresh();
  });
  connect(modify, &QPushButton::clicked, this, [this, definition] {
    model_.modify(definition);
    refresh();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  (model_.modify_is_default() ? modify : create)->setDefault(true);
  refresh();
}

void CStyleSheetsDialog::refresh() {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& n : model_.names()) list->addItem(qs(n));
  list->setCurrentRow(model_.selected());
  apply->setEnabled(model_.apply_enabled());
  modify->setEnabled(model_.modify_enabled());
  remove->setEnabled(model_.delete_enabled());
}

void run_text_styles_dialog(QWidget* parent, docDocument* doc) {
  CStyleSheetsDialog dialog(doc, parent);
  run_modal(dialog);
}

}  // namespace desk
