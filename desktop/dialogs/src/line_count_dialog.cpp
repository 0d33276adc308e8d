#include "desktop/line_count_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "entry_dialog_parts.h"

namespace desk {

CLineCountDlg::CLineCountDlg(bool insert, int maximum, QWidget* parent) : QDialog(parent) {
  model_.maximum = maximum;
  setWindowTitle(insert ? tr("Insert Lines") : tr("Delete Lines"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  lines = new QSpinBox(this);
  // One beyond the range: validation, not the control, refuses a count.
  lines->setRange(0, model_.effective_maximum() + 1);
  lines->setValue(model_.count);
  form->addRow(insert ? tr("&Lines to insert:") : tr("&Lines to delete:"), lines);
  layout->addLayout(form);
  message = add_message_and_buttons(*this, *layout);
  select_for_typing(lines);
}

void CLineCountDlg::accept() {
  model_.count = lines->value();
  const std::string refused = model_.validate();
  message->setText(qs(refused));
  if (!refused.empty()) {
    select_for_typing(lines);
    return;
  }
  QDialog::accept();
}

int run_line_count_dialog(QWidget* parent, bool insert, int maximum) {
  CLineCountDlg dialog(insert, maximum, parent);
  return run_modal_accepted(dialog) ? dialog.count() : 0;
}

}  // namespace desk
