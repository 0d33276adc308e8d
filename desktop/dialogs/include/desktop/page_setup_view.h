// The page setup dialog over its model: paper, orientation, margins and the page model's
// first-column option. Values that do not fit the paper show their message and keep it open.
#pragma once

#include <QDialog>

#include "sheetdialogs/page_setup_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
struct PageSetupDialog;

namespace desk {

// Shows the dialog for the record and writes the values back on OK; true on OK.
bool run_page_setup(QWidget* parent, PageSetupDialog& record);

class CPageSetupDlg : public QDialog {
  Q_OBJECT

 public:
  CPageSetupDlg(PageSetupDialog& record, QWidget* parent = nullptr);
  void accept() override;

  QComboBox* paper;
  QRadioButton* portrait;
  QRadioButton* landscape;
  QDoubleSpinBox* margins[4];  // left, top, right, bottom
  QCheckBox* option;

 private:
  PageSetupDialog& record_;
  printdlg::PageSetupModel model_;
};

}  // namespace desk
