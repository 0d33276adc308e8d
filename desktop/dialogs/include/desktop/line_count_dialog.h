// The Insert Lines and Delete Lines dialogs over their model: how many blank lines, from 1 to
// the most the worksheet allows (at most 32767).
#pragma once

#include <QDialog>

#include "sheetdialogs/insert_matrix_model.h"

class QLabel;
class QSpinBox;

namespace desk {

// The count chosen, or 0 on Cancel; `insert` chooses the dialog.
int run_line_count_dialog(QWidget* parent, bool insert, int maximum);

class CLineCountDlg : public QDialog {
  Q_OBJECT

 public:
  CLineCountDlg(bool insert, int maximum, QWidget* parent = nullptr);
  void accept() override;
  int count() const { return model_.count; }

  QSpinBox* lines;
  QLabel* message;

 private:
  LineCountModel model_;
};

}  // namespace desk
