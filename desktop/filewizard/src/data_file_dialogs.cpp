#include "desktop/data_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace desk {

fileio::FileDialogAnswer run_data_file_dialog(QWidget* parent, const fileio::FileDialogRequest& request) {
  QFileDialog dialog(parent, QString::fromStdString(request.title));
  // The component asks before it replaces a file, when it writes.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const std::string& entry : request.entries) filters << QString::fromStdString(entry);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (request.selected_entry >= 1 && request.selected_entry <= filters.size())
      dialog.selectNameFilter(filters[request.selected_entry - 1]);
  }
  if (!request.initial_name.empty()) dialog.selectFile(QString::fromStdString(request.initial_name));
  fileio::FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.chosen = true;
  answer.path = dialog.selectedFiles().front().toStdString();
  answer.entry = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

bool ask_data_file_question(QWidget* parent, const std::string& text) {
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace desk
