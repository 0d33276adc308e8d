#include "desktop/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>

namespace desk {

QDialogButtonBox* ok_cancel_buttons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QDialogButtonBox* add_ok_cancel_buttons(QDialog* dialog, QLayout* layout) {
  QDialogButtonBox* buttons = ok_cancel_buttons(dialog);
  layout->addWidget(buttons);
  return buttons;
}

}  // namespace desk
