#pragma once
// What the small entry dialogs share: a wrapped message line for refusals and OK/Cancel wired to
// the dialog below their fields, the choice and entry shown, and OK's hand-over of the field to
// the model.
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "desktop/dialog_buttons.h"

namespace desk {

// Adds the message line and the buttons to `layout`; the message line.
inline QLabel* add_message_and_buttons(QDialog& dialog, QBoxLayout& layout) {
  auto* message = new QLabel(&dialog);
  message->setWordWrap(true);
  layout.addWidget(message);
  add_ok_cancel_buttons(&dialog, &layout);
  return message;
}

// The model's choice checked among `radios` and its entry in `field`, which is enabled only
// where the choice takes an entry.
template <class Model>
void show_choice_and_entry(const Model& model, QRadioButton* const* radios, QLineEdit& field) {
  radios[model.radio]->setChecked(true);
  field.setText(QString::fromStdString(model.entry));
  field.setEnabled(model.entry_enabled());
}

// The field's text becomes the model's entry and the model confirms it; a refusal shows in
// `message` and answers false.
template <class Model>
bool take_entry(Model& model, QLineEdit& field, QLabel& message) {
  message.clear();
  model.entry = field.text().toStdString();
  const std::string refused = model.confirm();
  if (refused.empty()) return true;
  message.setText(QString::fromStdString(refused));
  return false;
}

}  // namespace desk
