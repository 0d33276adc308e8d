#pragma once
// Two lists side by side, each under its label (the label's mnemonic focuses its list).
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace desk {

inline QHBoxLayout* labelled_list_pair(QWidget* owner, const QString& left_title, QListWidget* left,
                                       const QString& right_title, QListWidget* right) {
  auto* lists = new QHBoxLayout;
  for (const auto& [title, list] : {std::pair{left_title, left}, std::pair{right_title, right}}) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(title, owner);
    label->setBuddy(list);
    column->addWidget(label);
    column->addWidget(list);
    lists->addLayout(column);
  }
  return lists;
}

}  // namespace desk
