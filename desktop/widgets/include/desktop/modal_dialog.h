// A dialog over a model, shown modally: what the window lends components as their wizards.
#pragma once

#include <QDialog>

namespace desk {

// Shows `Dialog(model, parent)` modally; true when it was accepted.
template <class Dialog, class Model>
bool exec_over(Model& model, QWidget* parent) {
  Dialog dialog(model, parent);
  return dialog.exec() == QDialog::Accepted;
}

// exec_over as a function of the model, over `parent`.
template <class Dialog>
auto modal_over(QWidget* parent) {
  return [parent](auto& model) { return exec_over<Dialog>(model, parent); };
}

}  // namespace desk
