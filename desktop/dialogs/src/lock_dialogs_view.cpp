#include "desktop/lock_dialogs_view.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "qt_strings.h"
#include "sheetcore/document.h"

namespace desk {

namespace lock_dialogs_view {

QLineEdit* password_edit(QWidget* parent, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setEchoMode(QLineEdit::Password);
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

// OK and Cancel under the dialog's fields.
void finish(QDialog* dialog, QVBoxLayout* layout) {
  add_ok_cancel_buttons(dialog, layout);
  dialog->setWindowTitle(qs(Msg("FeatureAppName")));
}

// The confirmation follows the password as the model keeps the pair.
void bind_pair(QLineEdit* password, QLineEdit* confirmation, lockdlg::PasswordPair& pair) {
  confirmation->setEnabled(false);
  QObject::connect(password, &QLineEdit::textChanged, password, [=, &pair](const QString& text) {
    pair.set_password(text.toStdString());
    confirmation->setEnabled(pair.confirmation_enabled());
    if (!pair.confirmation_enabled() && !confirmation->text().isEmpty()) confirmation->clear();
  });
  QObject::connect(confirmation, &QLineEdit::textChanged, confirmation,
                   [&pair](const QString& text) { pair.set_confirmation(text.toStdString()); });
}

// A refused password: the message, then the password selected for typing again.
void refuse(QDialog* dialog, QLineEdit* password, const std::string& message) {
  show_message_box(dialog, qs(message), true);
  if (password == nullptr) return;
  select_for_typing(password);
}

}  // namespace lock_dialogs_view

CLockDlg::CLockDlg(docDocument& doc, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<lockdlg::LockDialog>(doc)) {
  const int limit = static_cast<int>(lockdlg::kAreaPasswordLimit);
  password = lock_dialogs_view::password_edit(this, limit);
  confirmation = lock_dialogs_view::password_edit(this, limit);
  collapse = new QCheckBox(tr("&Collapse the area when locked"), this);
  show_time_stamp = new QCheckBox(tr("Show the lock &time stamp"), this);
  collapse->setChecked(model_->collapse);
  collapse->setEnabled(model_->collapse_enabled);
  show_time_stamp->setChecked(model_->show_time_stamp);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Password:"), password);
  form->addRow(tr("C&onfirm password:"), confirmation);
  layout->addLayout(form);
  layout->addWidget(collapse);
  layout->addWidget(show_time_stamp);
  lock_dialogs_view::finish(this, layout);
  lock_dialogs_view::bind_pair(password, confirmation, model_->pair);
}

CLockDlg::~CLockDlg() = default;

void CLockDlg::accept() {
  model_->collapse = collapse->isChecked();
  model_->show_time_stamp = show_time_stamp->isChecked();
  const std::string refused = model_->confirm();
  if (!refused.empty()) return lock_dialogs_view::refuse(this, nullptr, refused);
  QDialog::accept();
}

CUnlockDlg::CUnlockDlg(docDocument& doc, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<lockdlg::UnlockDialog>(doc)) {
  password = lock_dialogs_view::password_edit(this, static_cast<int>(lockdlg::kAreaPasswordLimit));
  expand = new QCheckBox(tr("&Expand the area when unlocked"), this);
  expand->setEnabled(model_->expand_enabled);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Password:"), password);
  layout->addLayout(form);
  layout->addWidget(expand);
  lock_dialogs_view::finish(this, layout);
}

CUnlockDlg::~CUnlockDlg() = default;

void CUnlockDlg::accept() {
  model_->set_password(password->text().toStdString());
  model_->expand = expand->isChecked();
  const std::string refused = model_->confirm();
  if (!refused.empty()) return lock_dialogs_view::refuse(this, password, refused);
  QDialog::accept();
}

CProtectDlg::CProtectDlg(docDocument& doc, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<lockdlg::ProtectDialog>(doc)) {
  password = lock_dialogs_view::password_edit(this, 0);
  confirmation = lock_dialogs_view::password_edit(this, 0);
  auto* group = new QGroupBox(tr("Protection level"), this);
  auto* radios = new QVBoxLayout(group);
  const QString names[3] = {tr("&File: saving over the worksheet is refused"),
                            tr("&Content: protected regions are not edited"),
                            tr("&Editing: protected regions are not edited or selected")};
  for (int i = 0; i < 3; ++i) {
    levels[i] = new QRadioButton(names[i], group);
    radios->addWidget(levels[i]);
  }
  levels[model_->level]->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Password:"), password);
  form->addRow(tr("C&onfirm password:"), confirmation);
  layout->addLayout(form);
  layout->addWidget(group);
  lock_dialogs_view::finish(this, layout);
  lock_dialogs_view::bind_pair(password, confirmation, model_->pair);
}

CProtectDlg::~CProtectDlg() = default;

void CProtectDlg::accept() {
  for (int i = 0; i < 3; ++i)
    if (levels[i]->isChecked()) model_->level = i;
  const std::string refused = model_->confirm();
  if (!refused.empty()) return lock_dialogs_view::refuse(this, nullptr, refused);
  QDialog::accept();
}

CUnprotectDlg::CUnprotectDlg(docDocument& doc, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<lockdlg::UnprotectDialog>(doc)) {
  password = lock_dialogs_view::password_edit(this, 0);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Password:"), password);
  layout->addLayout(form);
  lock_dialogs_view::finish(this, layout);
}

CUnprotectDlg::~CUnprotectDlg() = default;

void CUnprotectDlg::accept() {
  model_->set_password(password->text().toStdString());
  const std::string refused = model_->confirm();
  if (!refused.empty()) return lock_dialogs_view::refuse(this, password, refused);
  QDialog::accept();
}

bool run_lock_dialog(QWidget* parent, docDocument& doc) { return modal_accepted<CLockDlg>(parent, doc); }
bool run_unlock_dialog(QWidget* parent, docDocument& doc) { return modal_accepted<CUnlockDlg>(parent, doc); }
bool run_protect_dialog(QWidget* parent, docDocument& doc) { return modal_accepted<CProtectDlg>(parent, doc); }
bool run_unprotect_dialog(QWidget* parent, docDocument& doc) { return modal_accepted<CUnprotectDlg>(parent, doc); }

}  // namespace desk
