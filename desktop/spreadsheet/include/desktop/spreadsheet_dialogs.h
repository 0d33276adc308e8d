// The spreadsheet component's windows: the two-page insertion wizard over its model (a new or
// an existing workbook; the inputs and outputs with their ranges) and the workbook's save
// dialog. install_spreadsheet_dialogs() offers them to the component in the program's site services.
// The wizard's fields are named NewWorkbook, ExistingWorkbook, FileName, Browse, Icon, Inputs,
// Outputs, InputsGrid and OutputsGrid.
#pragma once

#include <QWizard>

class QSpinBox;
class QTableWidget;
class SiteServices;

namespace spreadsheet {
class ExcelWizardModel;
}

namespace desk {

class ExcelWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ExcelWizardSheet(spreadsheet::ExcelWizardModel& model, QWidget* parent = nullptr);

 private:
  void count_changed(int which, QSpinBox* box, QTableWidget* grid);
  void show_grid(int which, QTableWidget* grid);
  spreadsheet::ExcelWizardModel& model_;
  bool filling_ = false;
};

// Offers in `site` the wizard and the save dialog, parented to `parent`.
void install_spreadsheet_dialogs(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
