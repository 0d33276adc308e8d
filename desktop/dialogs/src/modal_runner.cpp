#include "desktop/modal_runner.h"

#include <QDialog>
#include <QWidget>

namespace desk {

namespace {

ModalAnswerer& answerer() {
  static ModalAnswerer current;
  return current;
}

}  // namespace

void show_owner_of(QDialog& dialog) {
  QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  if (owner == nullptr || !owner->isMinimized()) return;
  owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
  owner->show();
}

int run_modal(QDialog& dialog) {
  show_owner_of(dialog);
  if (!answerer()) return dialog.exec();
  dialog.show();
  const ModalAnswerer run = answerer();
  run(dialog);
  if (dialog.isVisible()) dialog.done(QDialog::Rejected);
  return dialog.result();
}

bool run_modal_accepted(QDialog& dialog) { return run_modal(dialog) == QDialog::Accepted; }

ModalAnswerer set_modal_answerer(ModalAnswerer next) {
  ModalAnswerer previous = std::move(answerer());
  answerer() = std::move(next);
  return previous;
}

}  // namespace desk

#include <QCoreApplication>
#include <QMessageBox>

namespace desk {

void show_message_box(QWidget* parent, const QString& text, bool warning) {
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QCoreApplication::applicationName(),
                  text, QMessageBox::Ok, parent);
  run_modal(box);
}

}  // namespace desk
