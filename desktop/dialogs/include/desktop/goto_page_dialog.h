// The go-to-page dialog over its model: the first page, the last page or a page number.
#pragma once

#include <QDialog>

#include "sheetdialogs/view_dialogs.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace desk {

// The page to go to (1-based), or 0 when nothing is to change.
int run_goto_page_dialog(QWidget* parent, int page_count, int current_page);

class CGotoPageDlg : public QDialog {
  Q_OBJECT

 public:
  CGotoPageDlg(int page_count, int current_page, QWidget* parent = nullptr);
  void accept() override;
  int result_page() const { return model_.result(); }

  QRadioButton* radios[3];  // first page, last page, page number
  QLineEdit* page;
  QLabel* page_count;
  QLabel* current_page;
  QLabel* message;

 private:
  void show_values();
  void focus_page();
  viewdlg::GotoPageDialog model_;
};

}  // namespace desk
