#include "desktop/page_setup_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetcore/page_setup_dialog.h"

namespace desk {

CPageSetupDlg::CPageSetupDlg(PageSetupDialog& record, QWidget* parent)
    : QDialog(parent), record_(record), model_(record) {
  setWindowTitle(tr("Page Setup"));
  set_help_context(*this, kPageSetupHelp);
  paper = new QComboBox(this);
  for (const auto& [code, name] : printdlg::PageSetupModel::papers()) paper->addItem(QString::fromUtf8(name), code);
  paper->setCurrentIndex(std::max(0, paper->findData(model_.paper)));
  auto* orientation = new QGroupBox(tr("Orientation"), this);
  portrait = new QRadioButton(tr("P&ortrait"), orientation);
  landscape = new QRadioButton(tr("&Landscape"), orientation);
  (model_.landscape ? landscape : portrait)->setChecked(true);
  auto* turn = new QHBoxLayout(orientation);
  turn->addWidget(portrait);
  turn->addWidget(landscape);
  auto* margin_box = new QGroupBox(tr("Margins (inches)"), this);
  auto* margin_form = new QFormLayout(margin_box);
  const QString names[4] = {tr("L&eft:"), tr("&Top:"), tr("&Right:"), tr("&Bottom:")};
  const double values[4] = {model_.left, model_.top, model_.right, model_.bottom};
  for (int i = 0; i < 4; ++i) {
    margins[i] = new QDoubleSpinBox(margin_box);
    margins[i]->setRange(0, 20);
    margins[i]->setDecimals(2);
    margins[i]->setSingleStep(0.25);
    margins[i]->setValue(values[i]);
    margin_form->addRow(names[i], margins[i]);
  }
  option = new QCheckBox(tr("Print only the &first column of pages"), this);
  option->setChecked(model_.first_column_only);
  auto* form = new QFormLayout;
  form->addRow(tr("&Paper:"), paper);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(orientation);
  layout->addWidget(margin_box);
  layout->addWidget(option);
  add_ok_cancel_buttons(this, layout);
}

void CPageSetupDlg::accept() {
  model_.paper = static_cast<short>(paper->currentData().toInt());
  model_.landscape = landscape->isChecked();
  model_.left = margins[0]->value();
  model_.top = margins[1]->value();
  model_.right = margins[2]->value();
  model_.bottom = margins[3]->value();
  model_.first_column_only = option->isChecked();
  const std::string refused = model_.validate();
  if (!refused.empty()) {
    show_message_box(this, qs(refused), true);
    return;
  }
  model_.store(record_);
  QDialog::accept();
}

bool run_page_setup(QWidget* parent, PageSetupDialog& record) {
  return modal_accepted<CPageSetupDlg>(parent, record);
}

}  // namespace desk
