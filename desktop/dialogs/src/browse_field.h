#pragma once
// A path field with its Browse... button, and the open dialog the button shows.
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace desk {

// The field and the button beside it in a new row; the button is no default, so that Enter in
// the field stays the dialog's OK.
inline QHBoxLayout* browse_field_row(QWidget* owner, QLineEdit*& path, QPushButton*& browse) {
  path = new QLineEdit(owner);
  browse = new QPushButton(QObject::tr("&Browse..."), owner);
  browse->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(path);
  row->addWidget(browse);
  return row;
}

// The file chosen in an open dialog over `filter`, empty on Cancel.
inline std::string browse_for_file(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QObject::tr("Browse"), QString(), filter).toStdString();
}

}  // namespace desk
