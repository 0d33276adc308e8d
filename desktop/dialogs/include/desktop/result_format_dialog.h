// The result format sheet: four pages (number format, display options, unit display,
// tolerances) bound to the result format model; OK applies the format to the math region at the
// cursor, else to the worksheet, and shows the answers in it again; in a math region "Set as
// Default" makes it the worksheet's; a refused value keeps the sheet open on its page.
#pragma once

#include <QDialog>

class ResultFormatSheet;
class docDocument;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace desk {

class CResultFormatDialog : public QDialog {
  Q_OBJECT

 public:
  CResultFormatDialog(ResultFormatSheet& sheet, QWidget* parent = nullptr);

  // Controls to the model and back.
  void load();
  void store();

  QTabWidget* pages;
  // Number format.
  QComboBox* kind;
  QCheckBox* fixed_variant;  // general: show trailing digits in fixed form
  QCheckBox* alt_variant;    // scientific and engineering: the alternative exponent form
  QLabel* precision_label;
  QSpinBox* precision;
  QSpinBox* threshold;
  QCheckBox* trailing_zeros;
  QCheckBox* mixed_numbers;
  // Display options.
  QComboBox* radix;
  QComboBox* imaginary;
  QComboBox* matrix_display;
  QCheckBox* expand_nested;
  // Unit display.
  QCheckBox* format_units;
  QCheckBox* simplify_units;
  // Tolerance.
  QSpinBox* complex_tol;
  QSpinBox* zero_tol;
  QDialogButtonBox* buttons;
  QPushButton* set_default = nullptr;  // in a math region only

 private:
  void kind_changed();
  void show_kind();
  // OK, or with `as_default` the worksheet's default format.
  void finish(bool as_default);

  QFormLayout* number_form = nullptr;

  ResultFormatSheet& sheet_;
};

// Runs the sheet modally over the worksheet; true when it was closed with OK.
bool run_result_format(QWidget* parent, docDocument& doc);

}  // namespace desk
