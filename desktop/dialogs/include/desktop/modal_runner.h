// How the dialogs of this folder run modally: QDialog::exec, unless a test or a scripted run has
// set an answerer, which then gets each dialog shown and works it as a user would (fills fields,
// presses buttons); a dialog it leaves open is closed as cancelled.
#pragma once

#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace desk {

using ModalAnswerer = std::function<void(QDialog& dialog)>;

// Runs the dialog modally (or through the answerer) and answers its result. A dialog over a
// minimized window brings the window back first (the window manager keeps a minimized
// window's dialogs out of sight with it).
int run_modal(QDialog& dialog);
// That bringing back, for dialogs run some other way.
void show_owner_of(QDialog& dialog);
// run_modal; true when the dialog was accepted.
bool run_modal_accepted(QDialog& dialog);
// A new `Dialog(args..., parent)` run modally; true when it was accepted.
template <class Dialog, class... Args>
bool modal_accepted(QWidget* parent, Args&&... args) {
  Dialog dialog(std::forward<Args>(args)..., parent);
  return run_modal_accepted(dialog);
}
// Sets the answerer (empty: exec again) and answers the one set before.
ModalAnswerer set_modal_answerer(ModalAnswerer answerer);

// Sets an answerer for a scope and puts the one before back at its end.
class ScopedModalAnswerer {
 public:
  explicit ScopedModalAnswerer(ModalAnswerer answerer) : previous_(set_modal_answerer(std::move(answerer))) {}
  ~ScopedModalAnswerer() { set_modal_answerer(std::move(previous_)); }
  ScopedModalAnswerer(const ScopedModalAnswerer&) = delete;
  ScopedModalAnswerer& operator=(const ScopedModalAnswerer&) = delete;

 private:
  ModalAnswerer previous_;
};

}  // namespace desk

class QString;
class QWidget;

namespace desk {

// A message box with an OK button (a warning or an information), run as above.
void show_message_box(QWidget* parent, const QString& text, bool warning);

}  // namespace desk
