#include "desktop/header_footer_font_dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetcore/header_footer_dialog.h"

namespace desk {

CHFFontDlg::CHFFontDlg(printdlg::HeaderFooterFontModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(tr("Font"));
  face = new QFontComboBox(this);
  if (!model_.face.empty()) face->setCurrentFont(QFont(qs(model_.face)));
  size = new QDoubleSpinBox(this);
  size->setRange(printdlg::HeaderFooterFontModel::kMinPoints, printdlg::HeaderFooterFontModel::kMaxPoints);
  size->setDecimals(1);
  size->setValue(model_.points > 0 ? model_.points : 10);
  bold = new QCheckBox(tr("&Bold"), this);
  bold->setChecked(model_.bold);
  italic = new QCheckBox(tr("&Italic"), this);
  italic->setChecked(model_.italic);
  auto* form = new QFormLayout;
  form->addRow(tr("&Font:"), face);
  form->addRow(tr("&Size:"), size);
  auto* alignment = new QGroupBox(tr("Alignment"), this);
  auto* row = new QHBoxLayout(alignment);
  const QString names[3] = {tr("&Left"), tr("&Center"), tr("&Right")};
  for (int i = 0; i < 3; ++i) {
    alignments[i] = new QRadioButton(names[i], alignment);
    alignments[i]->setEnabled(model_.alignment_enabled());
    row->addWidget(alignments[i]);
  }
  alignments[model_.alignment]->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(bold);
  layout->addWidget(italic);
  layout->addWidget(alignment);
  add_ok_cancel_buttons(this, layout);
}

void CHFFontDlg::accept() {
  model_.face = face->currentFont().family().toStdString();
  model_.points = size->value();
  model_.bold = bold->isChecked();
  model_.italic = italic->isChecked();
  for (int i = 0; i < 3; ++i)
    if (alignments[i]->isChecked()) model_.alignment = i;
  QDialog::accept();
}

bool run_header_footer_font_dialog(QWidget* parent, HFFontDialog& record) {
  printdlg::HeaderFooterFontModel model(record);
  CHFFontDlg dialog(model, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  model.apply(record);
  return true;
}

}  // namespace desk
