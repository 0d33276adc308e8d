#include "desktop/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <map>

#include "settings/app_profile.h"
#include "web_folder_save.h"

namespace desk {

namespace {

constexpr const char* kPreferences = "Preferences";
constexpr const char* kDefaultWorksheetFolder = "Default Worksheet Folder";

// The folder last chosen in each kind of dialog, for the life of the process.
std::map<QUuid, QString>& saved_folders() {
  static std::map<QUuid, QString> folders;
  return folders;
}

QString with_slash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

bool is_http_url(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A chosen item as callers take it: a local path, else the item's URL.
QString item_text(const QUrl& url) {
  return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

}  // namespace

CTSFileDialogEx::CTSFileDialogEx(const QUuid& id, bool open, const QString& default_suffix,
                                 const QString& initial_name, const QString& filter,
                                 QWidget* parent)
    : id_(id) {
  request_.open = open;
  request_.default_suffix = default_suffix;
  request_.initial_name = initial_name;
  request_.filter = filter;
  request_.parent = parent;
}

QString CTSFileDialogEx::starting_folder() const {
  const auto saved = saved_folders().find(id_);
  if (saved != saved_folders().end()) return saved->second;
  if (id_ == DLGID_WORKSHEET) return GetDefaultWorksheetFolder();
  return DocumentsFolder();
}

bool CTSFileDialogEx::DoModal() {
  FileDialogRequest request = request_;
  request.folder = starting_folder();
  // A proposed name that brings its own folder starts there.
  if (request.initial_name.contains(QLatin1Char('/'))) request.folder.clear();
  for (;;) {
    answer_ = file_chooser().choose(request);
    if (!answer_.accepted || answer_.chosen.isEmpty()) {
      answer_ = FileDialogAnswer::cancel();
      return false;
    }
    // A save into a web folder that the user does not confirm asks again.
    const QUrl& chosen = answer_.chosen.first();
    if (request.open || !is_http_url(chosen) || web_save_confirmed(chosen.toString().toStdString()))
      break;
  }
  const QUrl& first = answer_.chosen.first();
  // Choices in web folders are not remembered.
  if (first.isLocalFile())
    saved_folders()[id_] = with_slash(QFileInfo(first.toLocalFile()).absolutePath());
  return true;
}

QString CTSFileDialogEx::GetPathName() const {
  for (const QUrl& url : answer_.chosen) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

QStringList CTSFileDialogEx::GetPathNames() const {
  QStringList paths;
  for (const QUrl& url : answer_.chosen) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

QString CTSFileDialogEx::GetShellDisplayName() const {
  if (answer_.chosen.isEmpty() || answer_.chosen.first().isLocalFile()) return {};
  return answer_.chosen.first().toString();
}

QString CTSFileDialogEx::SavedFolder(const QUuid& id) {
  const auto saved = saved_folders().find(id);
  return saved == saved_folders().end() ? QString() : saved->second;
}

QString CTSFileDialogEx::GetDefaultWorksheetFolder() {
  const std::string folder = GetProfileString(kPreferences, kDefaultWorksheetFolder);
  if (!folder.empty()) return with_slash(QString::fromStdString(folder));
  return DocumentsFolder();
}

void CTSFileDialogEx::SetDefaultWorksheetFolder(const QString& folder) {
  WriteProfileString(kPreferences, kDefaultWorksheetFolder, folder.toStdString());
}

QString CTSFileDialogEx::DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
  return with_slash(folder);
}

void CTSFileDialogEx::ResetSavedFolders() { saved_folders().clear(); }

bool GetOpenFile(QString& path, QString& url, QWidget* parent, const QString& default_suffix,
                 const QString& filter, const QString& title, const QUuid& id) {
  CTSFileDialogEx dialog(id, true, default_suffix, {}, filter, parent);
  dialog.request().file_must_exist = true;
  dialog.request().title = title;
  if (!dialog.DoModal()) return false;
  const QUrl chosen(dialog.GetShellDisplayName());
  path = dialog.GetShellDisplayName().isEmpty() ? dialog.GetPathName() : chosen.toString();
  if (is_http_url(chosen)) url = chosen.toString();
  return true;
}

QStringList get_open_file_names(QWidget* parent, const QString& title, const QString& filter,
                                const QUuid& id) {
  CTSFileDialogEx dialog(id, true, {}, {}, filter, parent);
  dialog.request().multiple = true;
  dialog.request().file_must_exist = true;
  dialog.request().title = title;
  QStringList names;
  if (!dialog.DoModal()) return names;
  for (const QUrl& chosen : dialog.answer().chosen) names.append(item_text(chosen));
  return names;
}

QString get_save_file_name(QWidget* parent, const QString& title, const QString& filter,
                           const QString& initial_name, const QString& default_suffix,
                           int* filter_index, const QUuid& id) {
  CTSFileDialogEx dialog(id, false, default_suffix, initial_name, filter, parent);
  dialog.request().title = title;
  dialog.request().confirm_overwrite = true;
  if (filter_index != nullptr) dialog.request().filter_index = *filter_index;
  if (!dialog.DoModal()) return {};
  if (filter_index != nullptr) *filter_index = dialog.GetFilterIndex();
  return item_text(dialog.answer().chosen.first());
}

}  // namespace desk
