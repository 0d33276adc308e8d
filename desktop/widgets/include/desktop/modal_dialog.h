// A dialog over a model, shown modally: what the window lends components as their wizards.
#pragma once

#include <QDialog>

#include "desktop/closing_dialog_keys.h"

namespace desk {

// Shows `Dialog(model, parent)` modally; true when it was accepted. Keys typed as it closes go
// on to the window below (closing_dialog_keys.h).
template <class Dialog, class Model>
bool exec_over(Model& model, QWidget* parent) {
  Dialog dialog(model, parent);
  return exec_passing_keys(dialog) == QDialog::Accepted;
}

// exec_over as a function of the model, over `parent`.
template <class Dialog>
auto modal_over(QWidget* parent) {
  return [parent](auto& model) { return exec_over<Dialog>(model, parent); };
}

}  // namespace desk
