#include "desktop/insert_matrix_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "qt_strings.h"
#include "single_modeless.h"

namespace desk {

namespace {

QPointer<CInsertMatrixDialog>& open_insert_matrix() {
  static QPointer<CInsertMatrixDialog> dialog;
  return dialog;
}

QSpinBox* insert_matrix_spin(int value, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(-1, InsertMatrixModel::kMaxSize + 1);  // validation names the range
  spin->setValue(value);
  return spin;
}

}  // namespace

CInsertMatrixDialog::CInsertMatrixDialog(ActiveWorksheet active, QWidget* parent)
    : QDialog(parent), active_(std::move(active)) {
  setWindowTitle(tr("Insert Matrix"));
  set_help_context(*this, kInsertMatrixHelp);
  setObjectName("InsertMatrix");
  rows = insert_matrix_spin(model_.rows, this);
  columns = insert_matrix_spin(model_.columns, this);
  insert_button = new QPushButton(tr("&Insert"), this);
  delete_button = new QPushButton(tr("&Delete"), this);
  ok_button = new QPushButton(tr("OK"), this);
  cancel_button = new QPushButton(tr("Cancel"), this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Rows"), rows);
  form->addRow(tr("&Columns"), columns);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_button, insert_button, delete_button, cancel_button}) buttons->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  auto act = [this](bool (InsertMatrixModel::*action)(docDocument*)) {
    store();
    const std::string problem = model_.validate();
    if (!problem.empty()) {
      show_message_box(this, qs(problem), true);
      return false;
    }
    const bool done = (model_.*action)(active_ ? active_() : nullptr);
    after_action(done);
    return done;
  };
  connect(insert_button, &QPushButton::clicked, this, [act] { act(&InsertMatrixModel::insert); });
  connect(delete_button, &QPushButton::clicked, this, [act] { act(&InsertMatrixModel::remove); });
  connect(ok_button, &QPushButton::clicked, this, [this, act] {
    if (act(&InsertMatrixModel::ok)) accept();
  });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
  update_buttons();
}

void CInsertMatrixDialog::store() {
  model_.rows = rows->value();
  model_.columns = columns->value();
}

// A refusal's text goes to the status line of the frame the dialog belongs to.
void CInsertMatrixDialog::after_action(bool) {
  if (auto* frame = qobject_cast<QMainWindow*>(parentWidget())) {
    const std::string& key = model_.status_key();
    frame->statusBar()->showMessage(key.empty() ? QString() : QString::fromUtf8(Msg(key.c_str())));
  }
  if (model_.beeped()) QApplication::beep();
  if (model_.acted_once()) cancel_button->setText(QString::fromUtf8(Msg("VarCloseDlgButton")));
  update_buttons();
}

void CInsertMatrixDialog::OnIdleTime() {
  if (isVisible()) update_buttons();
}

void CInsertMatrixDialog::update_buttons() {
  const bool enabled = InsertMatrixModel::buttons_enabled(active_ ? active_() : nullptr);
  for (QPushButton* b : {ok_button, insert_button, delete_button}) b->setEnabled(enabled);
  ok_button->setDefault(enabled);
  cancel_button->setDefault(!enabled);
}

void CInsertMatrixDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) update_buttons();
}

CInsertMatrixDialog* show_insert_matrix(QWidget* parent, ActiveWorksheet active) {
  return show_single_modeless(open_insert_matrix(),
                              [&] { return new CInsertMatrixDialog(std::move(active), parent); });
}

}  // namespace desk
