#include "desktop/hyperlink_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "browse_field.h"
#include "qt_strings.h"
#include "sheetcore/document.h"

namespace desk {

namespace {

std::string open_link_file(QWidget* parent) {
  return browse_for_file(parent, QObject::tr("Worksheets (*.tsd *.tst);;E-books (*.hbk);;All files (*)"));
}

}  // namespace

CHyperlinkDlg::CHyperlinkDlg(docDocument* doc, LinkFileChooser choose, QWidget* parent)
    : QDialog(parent), model_(doc), choose_(choose ? std::move(choose) : LinkFileChooser(open_link_file)) {
  setWindowTitle(model_.editing() ? qs(model_.title()) : tr("Insert Hyperlink"));
  set_help_context(*this, kInsertHyperlinkHelp);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* target_row = browse_field_row(this, target, browse);
  auto* target_label = new QLabel(tr("&Link to file or URL:"), this);
  target_label->setBuddy(target);
  form->addRow(target_label, target_row);
  relative = new QCheckBox(tr("Use &relative path for hyperlink"), this);
  popup = new QCheckBox(tr("Display as &pop-up document"), this);
  form->addRow(relative);
  form->addRow(popup);
  status = new QLineEdit(this);
  form->addRow(tr("&Message for status bar:"), status);
  layout->addLayout(form);
  message = new QLabel(this);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* buttons = ok_cancel_buttons(this);
  remove = buttons->addButton(tr("Re&move Link"), QDialogButtonBox::ResetRole);
  remove->setVisible(model_.editing());
  layout->addWidget(buttons);
  connect(remove, &QPushButton::clicked, this, [this] {
    read_fields();
    model_.remove_link();
    reject();
  });
  connect(relative, &QCheckBox::clicked, this, [this] {
    read_fields();
    model_.on_relative();
    show_fields();
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    const std::string chosen = choose_(this);
    if (chosen.empty()) return;
    read_fields();
    model_.browsed(chosen);
    show_fields();
  });
  relative->setEnabled(model_.relative_enabled());
  show_fields();
  target->setFocus();
}

void CHyperlinkDlg::read_fields() {
  model_.target = target->text().toStdString();
  model_.status_text = status->text().toStdString();
  model_.relative = relative->isChecked();
  model_.popup = popup->isChecked();
}

void CHyperlinkDlg::show_fields() {
  target->setText(qs(model_.target));
  status->setText(qs(model_.status_text));
  relative->setChecked(model_.relative);
  popup->setChecked(model_.popup);
}

void CHyperlinkDlg::accept() {
  read_fields();
  std::string refused;
  switch (model_.ok(refused)) {
    case HyperlinkModel::Close::ok:
      return QDialog::accept();
    case HyperlinkModel::Close::cancelled:
      return reject();
    case HyperlinkModel::Close::stay:
      message->setText(qs(refused));
      select_for_typing(target);
      return;
  }
}

bool run_hyperlink_dialog(QWidget* parent, docDocument& doc, LinkFileChooser choose) {
  CHyperlinkDlg dialog(&doc, std::move(choose), parent);
  const bool stored = run_modal_accepted(dialog);
  doc.UpdateAllViews(HINT_REDRAW);
  return stored;
}

}  // namespace desk
