// The recent-file list: paths and WebDAV locations, most recent first, kept in the settings
// section "Recent File List" as "File1", "File2", ...; as many as Preferences/"MRU File Count"
// (default 4; no list when 0). Long WebDAV locations are shown shortened.
#pragma once

#include <QString>
#include <QStringList>

namespace desk {
class ProfileStore;
}

class CTSRecentFileList {
 public:
  static constexpr int kDefaultSize = 4;
  static constexpr int kDisplayLength = 30;
  // The most entries the settings may ask for.
  static constexpr int kLargestSize = 16;

  static constexpr const char* kSection = "Recent File List";

  // The entries kept in `profile` (which outlives the list); the size from its
  // Preferences/"MRU File Count".
  explicit CTSRecentFileList(desk::ProfileStore& profile);
  CTSRecentFileList(int size, desk::ProfileStore& profile);

  int size() const { return size_; }
  const QStringList& entries() const { return entries_; }

  // A path (made absolute) or a WebDAV location (unchanged) goes to the front, once: a
  // location matched without regard to case, a path exactly.
  void Add(const QString& name);
  void Remove(int index);

  // The menu text of entry `index`: "&<n> " and the display name with its ampersands doubled;
  // empty past the end.
  QString menu_text(int index, const QString& current_folder = {}) const;
  // The name shown for an entry: a WebDAV location without its protocol and shortened to the
  // display length; a path relative to `current_folder` when inside it.
  static QString display_name(const QString& entry, int display_length = kDisplayLength,
                              const QString& current_folder = {});

  // The settings' entries, read and written.
  void ReadList();
  void WriteList() const;

 private:
  desk::ProfileStore& profile_;
  int size_;
  QStringList entries_;
};
