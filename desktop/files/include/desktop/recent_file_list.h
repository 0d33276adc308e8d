// The recent-file list: paths and WebDAV locations, most recent first, kept in the settings
// section "Recent File List" as "File1", "File2", ...; as many as Preferences/"MRU File Count"
// (default 4; none when 0). Long WebDAV locations are shown shortened.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

class CTSRecentFileList {
 public:
  static constexpr int kDefaultSize = 4;
  static constexpr int kDisplayLength = 30;

  // The size from the settings; `settings` null: the program's settings.
  explicit CTSRecentFileList(QSettings* settings = nullptr);
  CTSRecentFileList(int size, QSettings* settings);

  int size() const { return size_; }
  const QStringList& entries() const { return entries_; }
  bool empty() const { return entries_.isEmpty(); }

  // A path (made absolute) or a WebDAV location (unchanged) goes to the front, once: a
  // location matched without regard to case, a path exactly.
  void Add(const QString& name);
  void Remove(int index);

  // The menu text of entry `index` ("&1 name", ampersands in the name doubled); empty past
  // the end.
  QString menu_text(int index) const;
  // The name shown for an entry: a WebDAV location shortened to the display length, a path
  // shortened relative to `current_folder`.
  static QString display_name(const QString& entry, int display_length = kDisplayLength,
                               const QString& current_folder = {});

  void ReadList();
  void WriteList() const;

 private:
  QSettings* settings_;
  int size_;
  QStringList entries_;
};
