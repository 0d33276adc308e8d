// Fields with their labels; a label's mnemonic focuses its field.
#pragma once

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QString;
class QWidget;

namespace desk {

// The label, then the field under it, added to `layout`; the label.
QLabel* add_labelled_field(QBoxLayout* layout, const QString& label, QWidget* field);
// The label in column 0 and the field in column 1 of `row` of `grid`; the label.
QLabel* add_labelled_field(QGridLayout* grid, int row, const QString& label, QWidget* field);
// Two lists side by side, each under its label.
QHBoxLayout* labelled_list_pair(const QString& left_label, QListWidget* left, const QString& right_label,
                                QListWidget* right);

}  // namespace desk
