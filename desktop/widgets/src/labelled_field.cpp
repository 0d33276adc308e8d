#include "desktop/labelled_field.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <utility>

namespace desk {

namespace {

QLabel* label_for(const QString& text, QWidget* field) {
  auto* label = new QLabel(text, field->parentWidget());
  label->setBuddy(field);
  return label;
}

}  // namespace

QLabel* add_labelled_field(QBoxLayout* layout, const QString& label, QWidget* field) {
  QLabel* shown = label_for(label, field);
  layout->addWidget(shown);
  layout->addWidget(field);
  return shown;
}

QLabel* add_labelled_field(QGridLayout* grid, int row, const QString& label, QWidget* field) {
  QLabel* shown = label_for(label, field);
  grid->addWidget(shown, row, 0);
  grid->addWidget(field, row, 1);
  return shown;
}

QHBoxLayout* labelled_list_pair(const QString& left_label, QListWidget* left, const QString& right_label,
                                QListWidget* right) {
  auto* lists = new QHBoxLayout;
  for (const auto& [label, list] : {std::pair{left_label, left}, std::pair{right_label, right}}) {
    auto* column = new QVBoxLayout;
    add_labelled_field(column, label, list);
    lists->addLayout(column);
  }
  return lists;
}

}  // namespace desk
