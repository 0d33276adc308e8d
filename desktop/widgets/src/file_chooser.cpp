#include "desktop/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace desk {

FileDialogAnswer FileDialogAnswer::files(const QStringList& paths, int filter_index) {
  FileDialogAnswer answer;
  answer.accepted = true;
  for (const QString& path : paths) answer.chosen.append(QUrl::fromLocalFile(path));
  answer.filter_index = filter_index;
  return answer;
}

FileDialogAnswer FileDialogAnswer::url(const QUrl& url, int filter_index) {
  FileDialogAnswer answer;
  answer.accepted = true;
  answer.chosen.append(url);
  answer.filter_index = filter_index;
  return answer;
}

FileDialogAnswer QtFileChooser::choose(const FileDialogRequest& request) {
  QFileDialog dialog(request.parent, request.title);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (!request.open) {
    dialog.setFileMode(QFileDialog::AnyFile);
  } else if (request.multiple) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode(request.file_must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (request.filter_index >= 1 && request.filter_index <= filters.size())
    dialog.selectNameFilter(filters.at(request.filter_index - 1));
  if (!request.default_suffix.isEmpty()) dialog.setDefaultSuffix(request.default_suffix);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  if (!request.initial_name.isEmpty()) {
    const QFileInfo initial(request.initial_name);
    if (request.initial_name.contains(QLatin1Char('/'))) dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  answer.chosen = dialog.selectedUrls();
  answer.accepted = !answer.chosen.isEmpty();
  answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

FileDialogAnswer ScriptedFileChooser::choose(const FileDialogRequest& request) {
  requests_.append(request);
  if (answers_.isEmpty()) return FileDialogAnswer::cancel();
  return answers_.takeFirst();
}

namespace {

FileChooser*& installed_chooser() {
  static FileChooser* chooser = nullptr;
  return chooser;
}

}  // namespace

FileChooser& file_chooser() {
  static QtFileChooser qt_chooser;
  FileChooser* chooser = installed_chooser();
  return chooser != nullptr ? *chooser : qt_chooser;
}

ScopedFileChooser::ScopedFileChooser(FileChooser& chooser) : saved_(installed_chooser()) {
  installed_chooser() = &chooser;
}

ScopedFileChooser::~ScopedFileChooser() { installed_chooser() = saved_; }

}  // namespace desk
