// The font dialog of a header or footer part over its model: face, size, bold, italic and the
// part's alignment (disabled while the parts span the full width).
#pragma once

#include <QDialog>

#include "sheetdialogs/header_footer_font_model.h"

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QRadioButton;

namespace desk {

class CHFFontDlg : public QDialog {
  Q_OBJECT
 public:
  CHFFontDlg(printdlg::HeaderFooterFontModel& model, QWidget* parent = nullptr);
  void accept() override;

  QFontComboBox* face = nullptr;
  QDoubleSpinBox* size = nullptr;
  QCheckBox* bold = nullptr;
  QCheckBox* italic = nullptr;
  QRadioButton* alignments[3] = {};

 private:
  printdlg::HeaderFooterFontModel& model_;
};

// Runs the dialog on the record; true on OK (the record then holds the choice).
bool run_header_footer_font_dialog(QWidget* parent, HFFontDialog& record);

}  // namespace desk
