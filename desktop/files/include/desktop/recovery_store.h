// Crash-recovery copies: a copy of each modified worksheet written now and then into the
// user's data folder, listed at the next start to be restored or discarded. A copy goes when
// its document is saved, closed or discarded. No widgets: the start-up box and the timer sit
// above it.
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

class CTessaryDoc;
class CTSDocManager;

struct RecoveryEntry {
  QString copy_path;      // the recovery copy
  QString original_path;  // the worksheet's file; empty for an untitled one
  QString title;          // what the list shows
  QDateTime written;
};

class RecoveryStore {
 public:
  // `folder` empty: "recovery" in the user's data folder.
  explicit RecoveryStore(QString folder = {});

  const QString& folder() const { return folder_; }

  // Writes (or replaces) the copy of a modified document; the document, its name, its file and
  // its unsaved state stay as they were. False when it could not be written.
  bool write_copy(CTessaryDoc& doc);
  // Removes the copy of a document (saved, closed, discarded).
  void remove_copy(const CTessaryDoc& doc);
  // Writes the copies of every modified document of the manager and removes those of the
  // others; the count written.
  int update(const CTSDocManager& manager);

  // The copies left by an earlier run, newest first; unreadable or foreign files are skipped.
  std::vector<RecoveryEntry> list() const;
  // Opens copy `index` as a new modified, untitled worksheet (its original path proposed on
  // Save) and removes the copy; null when it cannot be read (the copy stays).
  CTessaryDoc* restore(int index, CTSDocManager& manager);
  bool discard(int index);
  void discard_all();

 private:
  QString copy_path_for(const CTessaryDoc& doc) const;

  QString folder_;
  QString session_;  // names this run's copies, so that a second program leaves them alone
};
