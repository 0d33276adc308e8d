// The spreadsheet component's windows: the two-page insertion wizard over its model (a new or
// an existing workbook; the inputs and outputs with their ranges) and the workbook's save
// dialog. install_spreadsheet_dialogs() offers them to the component in the program's site services.
#pragma once

#include <QWizard>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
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
  bool validateCurrentPage() override;

  QRadioButton* new_workbook() const { return new_; }
  QRadioButton* existing_workbook() const { return existing_; }
  QLineEdit* file_name() const { return file_; }
  QPushButton* browse() const { return browse_; }
  QCheckBox* icon() const { return icon_; }
  QSpinBox* inputs() const { return inputs_; }
  QSpinBox* outputs() const { return outputs_; }
  QTableWidget* input_grid() const { return input_grid_; }
  QTableWidget* output_grid() const { return output_grid_; }

 private:
  void first_page_changed();
  void count_changed(int which, QSpinBox* box);
  void show_grid(int which);
  spreadsheet::ExcelWizardModel& model_;
  QWizardPage* first_ = nullptr;
  QRadioButton* new_ = nullptr;
  QRadioButton* existing_ = nullptr;
  QLineEdit* file_ = nullptr;
  QPushButton* browse_ = nullptr;
  QCheckBox* icon_ = nullptr;
  QSpinBox* inputs_ = nullptr;
  QSpinBox* outputs_ = nullptr;
  QTableWidget* input_grid_ = nullptr;
  QTableWidget* output_grid_ = nullptr;
  bool filling_ = false;
};

// Offers in `site` the wizard and the save dialog, parented to `parent`.
void install_spreadsheet_dialogs(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
