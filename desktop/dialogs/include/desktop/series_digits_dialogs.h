// The series-order and evaluation-digits dialogs over their model: one number each, the last
// accepted one offered first.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "sheetdialogs/view_dialogs.h"

class QLabel;
class QLineEdit;

namespace desk {

// "Order := N" (N above 0), or none on Cancel.
std::optional<std::string> run_taylor_order_dialog(QWidget* parent);
// "Digits:=N" (N from 1 to 4000), or none on Cancel.
std::optional<std::string> run_evalf_digits_dialog(QWidget* parent);

class CNumberDlg : public QDialog {
  Q_OBJECT

 public:
  CNumberDlg(viewdlg::NumberDialog::Kind kind, QWidget* parent = nullptr);
  void accept() override;
  void reject() override;
  const std::string& result_text() const { return model_.result(); }

  QLineEdit* number;
  QLabel* message;

 private:
  void focus_number();
  viewdlg::NumberDialog model_;
};

}  // namespace desk
