// The math options sheet: built-in variables, calculation and engine generation, operator display, unit system and
// dimension names, bound to the math options model. OK writes every page (a refused value keeps
// the sheet open); the dimension page follows the chosen unit system at once.
#pragma once

#include <QDialog>
#include <array>

class MathOptionsModel;
class docDocument;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace desk {

class CMathOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CMathOptionsDialog(MathOptionsModel& model, QWidget* parent = nullptr);

  void load();
  void store();

  QTabWidget* pages;
  QLineEdit* tol;
  QLineEdit* ctol;
  QSpinBox* origin;
  QSpinBox* prn_col_width;
  QSpinBox* prn_precision;
  QSpinBox* seed;
  QPushButton* defaults;
  QCheckBox* automatic;
  QCheckBox* optimize;
  QCheckBox* strict;
  QCheckBox* exact_equality;
  std::array<QRadioButton*, 2> generations;  // the engine of version 10, the legacy one
  std::array<QComboBox*, 7> operators;
  QComboBox* unit_system;
  QCheckBox* display_dimensions;
  std::array<QLabel*, 7> dimension_labels;
  std::array<QLineEdit*, 7> dimension_names;
  QDialogButtonBox* buttons;

 private:
  void show_dimension_page();
  void on_ok();

  MathOptionsModel& model_;
};

// Runs the sheet modally over the worksheet; true when it was closed with OK.
bool run_math_options(QWidget* parent, docDocument& doc);

}  // namespace desk
