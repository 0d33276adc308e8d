// The zoom dialog over its model: five preset percentages and a custom one from 10 to 400.
#pragma once

#include <QDialog>

#include "sheetdialogs/view_dialogs.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace desk {

// The new percentage, or 0 when nothing is to change.
int run_zoom_dialog(QWidget* parent, int current_percent);

class CZoomDlg : public QDialog {
  Q_OBJECT

 public:
  CZoomDlg(int current_percent, QWidget* parent = nullptr);
  void accept() override;
  int result_percent() const { return model_.result(); }

  QRadioButton* radios[6];  // 200, 100, 75, 50, 25 %, custom
  QLineEdit* custom;
  QLabel* message;

 private:
  void show_values();
  viewdlg::ZoomDialog model_;
};

}  // namespace desk
