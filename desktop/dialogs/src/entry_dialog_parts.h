#pragma once
// What the small entry dialogs share below their fields: a wrapped message line for refusals and
// OK/Cancel wired to the dialog.
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>

namespace desk {

// Adds the message line and the buttons to `layout`; the message line.
inline QLabel* add_message_and_buttons(QDialog& dialog, QBoxLayout& layout) {
  auto* message = new QLabel(&dialog);
  message->setWordWrap(true);
  layout.addWidget(message);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout.addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return message;
}

}  // namespace desk
