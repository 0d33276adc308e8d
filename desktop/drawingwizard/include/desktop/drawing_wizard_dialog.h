// The drawing component's insertion wizard: a new drawing or an existing file, then the port
// counts and names of a new drawing; for an existing drawing a second sheet relates the ports to
// the drawing's names. install_drawing_wizard() has the drawing module's wizard show it.
#pragma once

#include <QWizard>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace drawing {
class DrawingWizardSteps;
struct DrawingWizardStepButtons;
}  // namespace drawing

class SiteServices;

namespace desk {

class DrawingWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  enum PageId { kSourcePage = 0, kPortsPage = 1 };

  explicit DrawingWizardDialog(drawing::DrawingWizardSteps& steps, QWidget* parent = nullptr);
  bool validateCurrentPage() override;
  void initializePage(int id) override;

  QRadioButton* new_drawing() const { return new_drawing_; }
  QRadioButton* existing_file() const { return existing_file_; }
  QLineEdit* path() const { return path_; }
  QPushButton* browse_button() const { return browse_; }
  // What the source page says about the typed path (empty: nothing).
  QLabel* path_message() const { return path_message_; }
  QSpinBox* input_count() const { return counts_[0]; }
  QSpinBox* output_count() const { return counts_[1]; }
  QTableWidget* inputs() const { return grids_[0]; }
  QTableWidget* outputs() const { return grids_[1]; }
  // A port's name as its row shows it (a typed cell, or the choice of a cell's list).
  QString port_name(bool outputs, int row) const;
  void set_port_name(bool outputs, int row, const QString& name);

  // Warnings go through this (tests replace it); Browse asks `choose_file` (empty: cancelled).
  std::function<void(const QString&)> warn;
  std::function<QString()> choose_file;

 private:
  QWizardPage* make_source_page();
  QWizardPage* make_ports_page();
  void show_buttons(const drawing::DrawingWizardStepButtons& buttons, bool typed);
  void browse();
  void count_edited(bool outputs, int count);
  void fill_grids();
  // The names shown, handed to the steps.
  void take_names();
  void warn_pending();

  drawing::DrawingWizardSteps& steps_;
  QWizardPage* source_page_ = nullptr;
  QRadioButton* new_drawing_ = nullptr;
  QRadioButton* existing_file_ = nullptr;
  QLineEdit* path_ = nullptr;
  QPushButton* browse_ = nullptr;
  QLabel* path_message_ = nullptr;
  QSpinBox* counts_[2] = {};
  QTableWidget* grids_[2] = {};
};

// Offers the drawing module's wizard this window for its sheets, parented to `parent`.
void install_drawing_wizard(SiteServices& site, QWidget* parent);

}  // namespace desk
