// The solver's advanced-options dialog (five pairs of radio buttons over the solve node's
// options words) and its report dialog (the report in a fixed font, saved to a text file).
#pragma once

#include <QDialog>
#include <cstdint>

#include "sheetdialogs/solver_dialogs.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace desk {

// Edits the two words in place on OK; true on OK (Cancel leaves them as they were).
bool run_solver_options(QWidget* parent, uint32_t words[2]);
void show_solver_report(QWidget* parent, const char* report);

class CSolveAdvOptDlg : public QDialog {
  Q_OBJECT

 public:
  CSolveAdvOptDlg(uint32_t words[2], QWidget* parent = nullptr);
  void accept() override;
  // The radio button of a control number (1090 to 1099), or null.
  QRadioButton* button(int id) const;

 private:
  uint32_t* words_;
  solverdlg::SolverOptions model_;
  QRadioButton* buttons_[10];
};

class CSolverReportDlg : public QDialog {
  Q_OBJECT

 public:
  CSolverReportDlg(const char* report, QWidget* parent = nullptr);
  // Asks for a file and writes the report to it; false when cancelled or failed (said in a box).
  bool save_report();

  QPlainTextEdit* text;
  QPushButton* save;

 private:
  const char* report_;
};

}  // namespace desk
