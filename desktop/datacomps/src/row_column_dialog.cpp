#include "desktop/row_column_dialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

RowColumnDialog::RowColumnDialog(bool inserting, QWidget* parent) : QDialog(parent) {
  setWindowTitle(inserting ? tr("Insert") : tr("Delete"));
  row_ = new QRadioButton(tr("Row"), this);
  column_ = new QRadioButton(tr("Column"), this);
  row_->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(row_);
  layout->addWidget(column_);
  layout->addWidget(buttons);
}

int RowColumnDialog::choice() const { return row_->isChecked() ? 1 : 0; }
