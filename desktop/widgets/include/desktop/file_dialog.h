#pragma once
// File dialogs that remember, for each kind of dialog, the folder the user last chose in it (for
// the life of the process); a worksheet dialog with nothing remembered starts in the user's
// default worksheet folder. The dialogs run through file_chooser() (file_chooser.h).
#include <QString>
#include <QStringList>
#include <QUuid>

#include "desktop/file_chooser.h"

namespace desk {

// Kinds of dialog; callers may use any other id of their own, which gets its own folder.
// File dialogs of the worksheet library that share one remembered folder.
inline constexpr QUuid DLGID_NULL{0xF915A413, 0xDD5E, 0x4B64, 0xB4, 0x14, 0x32, 0xB0, 0xD6, 0xCD, 0x29, 0x84};
// Worksheet open and save dialogs: the only kind with a default folder of its own.
inline constexpr QUuid DLGID_WORKSHEET{0x4C7D28C4, 0xE7BE, 0x499C, 0xB9, 0x4A, 0x40, 0x6C, 0x89, 0x8D, 0x80, 0x79};
// The file dialogs of the data input and output components.
inline constexpr QUuid DLGID_FILEIO{0x9B6AE76D, 0xB575, 0x41A0, 0x82, 0xD8, 0x20, 0x99, 0xC2, 0x21, 0x44, 0x6D};

// One dialog of a kind: set the request's fields, run DoModal, read the answer.
class CTSFileDialogEx {
 public:
  CTSFileDialogEx(const QUuid& id, bool open, const QString& default_suffix = {},
                  const QString& initial_name = {}, const QString& filter = {},
                  QWidget* parent = nullptr);

  FileDialogRequest& request() { return request_; }
  const QUuid& id() const { return id_; }

  // Chooses the starting folder, runs the dialog, remembers the chosen folder (local files
  // only). true when the user accepted.
  bool DoModal();

  // The first chosen local file (empty when none), all of them, the chosen filter (1-based).
  QString GetPathName() const;
  QStringList GetPathNames() const;
  int GetFilterIndex() const { return answer_.filter_index; }
  // Everything the user answered (local files and URLs).
  const FileDialogAnswer& answer() const { return answer_; }
  // The URL of an item chosen in a web folder; empty when the choice was a local file.
  QString GetShellDisplayName() const;

  // The remembered folder of a kind, ending with '/'; empty when none.
  static QString SavedFolder(const QUuid& id);
  // "Preferences" / "Default Worksheet Folder" of the settings, else the documents folder
  // (created when missing), ending with '/'; empty when neither is known.
  static QString GetDefaultWorksheetFolder();
  static void SetDefaultWorksheetFolder(const QString& folder);
  // The user's documents folder (created when missing); empty when it cannot be had.
  static QString DocumentsFolder();
  // Forgets every remembered folder (tests).
  static void ResetSavedFolders();

 private:
  QString starting_folder() const;

  QUuid id_;
  FileDialogRequest request_;
  FileDialogAnswer answer_;
};

// An open dialog for one existing file: true with `path` set, and `url` set when the file was
// chosen in a web folder (left unchanged otherwise).
bool GetOpenFile(QString& path, QString& url, QWidget* parent, const QString& default_suffix,
                 const QString& filter, const QString& title, const QUuid& id = DLGID_WORKSHEET);

// Open dialog for one or more existing files: local paths, and the URLs of items chosen in web
// folders; empty when cancelled.
QStringList get_open_file_names(QWidget* parent, const QString& title, const QString& filter,
                                const QUuid& id = DLGID_WORKSHEET);

// Save dialog; the chosen path, or the URL of a web-folder item (empty when cancelled). `filter_index` (1-based, may be null)
// gives the filter to start with and receives the one chosen.
QString get_save_file_name(QWidget* parent, const QString& title, const QString& filter,
                           const QString& initial_name, const QString& default_suffix = {},
                           int* filter_index = nullptr, const QUuid& id = DLGID_WORKSHEET);

}  // namespace desk
