// The paragraph properties window over its model: indents in the document unit, the first-line
// kind, alignment, bullets and the Tabs box.
#pragma once

#include <QDialog>

#include "sheetdialogs/paragraph_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class docDocument;

namespace desk {

class CParPropDlg : public QDialog {
  Q_OBJECT
 public:
  CParPropDlg(ParagraphModel& model, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* fields[ParagraphModel::field_count] = {};
  QComboBox* kind = nullptr;
  QComboBox* bullets = nullptr;
  QRadioButton* alignments[3] = {};
  QLabel* message = nullptr;

 private:
  void show_fields();
  ParagraphModel& model_;
};

// Runs the window on the model; true after an accepted OK (the model then holds the values).
bool run_paragraph_dialog(QWidget* parent, ParagraphModel& model);
// The paragraph command on the current text region's selection; true when it was applied.
bool run_paragraph_command_dialog(QWidget* parent, docDocument& doc);

}  // namespace desk
