// OK and Cancel under a dialog's fields: OK runs the dialog's accept(), Cancel its reject().
#pragma once

class QDialog;
class QDialogButtonBox;
class QLayout;

namespace desk {

QDialogButtonBox* ok_cancel_buttons(QDialog* dialog);
// The same buttons added at the end of `layout`.
QDialogButtonBox* add_ok_cancel_buttons(QDialog* dialog, QLayout* layout);

}  // namespace desk
