#include "desktop/series_digits_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "desktop/field_focus.h"
#include "desktop/labelled_field.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "entry_dialog_parts.h"

namespace desk {

CNumberDlg::CNumberDlg(viewdlg::NumberDialog::Kind kind, QWidget* parent) : QDialog(parent), model_(kind) {
  const bool order = kind == viewdlg::NumberDialog::series_order;
  setWindowTitle(order ? tr("Series") : tr("Floating Point Evaluation"));
  auto* layout = new QVBoxLayout(this);
  number = new QLineEdit(qs(model_.entry), this);
  number->setMaxLength(40);
  add_labelled_field(layout, order ? tr("&Order of approximation:") : tr("&Displayed precision (digits, 1 to 4000):"),
                     number);
  message = add_message_and_buttons(*this, *layout);
  focus_number();
}

void CNumberDlg::focus_number() {
  select_for_typing(number);
}

void CNumberDlg::accept() {
  if (!take_entry(model_, *number, *message)) {
    number->setText(qs(model_.entry));
    focus_number();
    return;
  }
  QDialog::accept();
}

void CNumberDlg::reject() {
  model_.cancel();
  QDialog::reject();
}

namespace {

std::optional<std::string> run_number_dialog(QWidget* parent, viewdlg::NumberDialog::Kind kind) {
  CNumberDlg dialog(kind, parent);
  if (run_modal(dialog) != QDialog::Accepted || dialog.result_text().empty()) return std::nullopt;
  return dialog.result_text();
}

}  // namespace

std::optional<std::string> run_taylor_order_dialog(QWidget* parent) {
  return run_number_dialog(parent, viewdlg::NumberDialog::series_order);
}

std::optional<std::string> run_evalf_digits_dialog(QWidget* parent) {
  return run_number_dialog(parent, viewdlg::NumberDialog::evalf_digits);
}

}  // namespace desk
