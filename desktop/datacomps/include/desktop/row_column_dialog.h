// The dialog that asks whether a table's row or column is meant (inserting or deleting at the
// edited cell): two radio buttons, the row first and chosen at opening.
#pragma once

#include <QDialog>

class QRadioButton;

class RowColumnDialog final : public QDialog {
  Q_OBJECT

 public:
  // `inserting` chooses the title: "Insert" or "Delete".
  explicit RowColumnDialog(bool inserting, QWidget* parent = nullptr);
  // 1 for a row, 0 for a column.
  int choice() const;
  QRadioButton* row_button() const { return row_; }
  QRadioButton* column_button() const { return column_; }

 private:
  QRadioButton* row_;
  QRadioButton* column_;
};
