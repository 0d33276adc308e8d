#include "desktop/row_column_dialog.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"

RowColumnDialog::RowColumnDialog(bool inserting, QWidget* parent) : QDialog(parent) {
  setWindowTitle(inserting ? tr("Insert") : tr("Delete"));
  row_ = new QRadioButton(tr("Row"), this);
  column_ = new QRadioButton(tr("Column"), this);
  row_->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(row_);
  layout->addWidget(column_);
  desk::add_ok_cancel_buttons(this, layout);
}

int RowColumnDialog::choice() const { return row_->isChecked() ? 1 : 0; }
