// Keys typed while a dialog closes. The window system gives the keys typed right after a
// dialog's last button (Finish, OK, Cancel) to the dialog's window until it hands the keyboard
// back to the window below; without care they vanish with the dialog. exec_passing_keys runs a
// dialog modally and then keeps the keys that reach it closed, until the keyboard is back or a
// moment has passed, and passes them on, in their order, to the widget that holds the keyboard
// in the dialog's parent window (the worksheet view): they act there once the command that
// showed the dialog is done.
#pragma once

class QAbstractButton;
class QDialog;

namespace desk {

// QDialog::exec's result.
int exec_passing_keys(QDialog& dialog);

// The button's mnemonic (Alt+F of "&Finish") clicks it at once: the standard mnemonic shows the
// press for a moment first, and a key typed meanwhile lands on the button instead of the window
// below.
void click_at_once(QAbstractButton& button);

}  // namespace desk
