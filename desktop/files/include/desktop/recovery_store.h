// Crash-recovery copies: a copy of each modified worksheet written now and then into the
// user's data folder, listed at the next start to be restored or discarded. A copy goes when
// its document is saved, closed or discarded. No widgets: the start-up box and the timer sit
// above it.
#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QLockFile;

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
  // `folder` empty: "recovery" in the user's data folder, made the user's alone (mode 0700, its
  // files 0600); lock files of runs that ended go. The store marks the folder as used by this
  // run until it is destroyed; copies of runs that ended (crashed, or ended without closing
  // their documents) are offered by list().
  explicit RecoveryStore(QString folder = {});
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  const QString& folder() const { return folder_; }

  // Writes (or replaces) the copy of a modified document; the document, its name, its file and
  // its unsaved state stay as they were. False with the reason (never a message box) when it
  // could not be written; a document that is calculating is left for the next time.
  bool write_copy(CTessaryDoc& doc, std::string* problem = nullptr);
  bool has_copy(const CTessaryDoc& doc) const { return copies_.count(&doc) != 0; }
  // Removes the copy of a document (saved, closed, discarded).
  void remove_copy(const CTessaryDoc& doc);
  // Writes the copies of every modified document of the manager and removes those of the
  // others; the count written.
  int update(const CTSDocManager& manager);

  // The copies left by an earlier run, newest first; unreadable or foreign files are skipped.
  std::vector<RecoveryEntry> list() const;
  // Opens copy `index` as a new modified, untitled worksheet (its original path proposed by
  // Save) and removes the copy; null when it cannot be read (the copy stays).
  CTessaryDoc* restore(int index, CTSDocManager& manager);
  bool discard(int index);
  void discard_all();

 private:
  QString copy_path_for(const CTessaryDoc& doc);

  QString folder_;
  QString session_;  // names this run's copies; its lock keeps other runs off them
  std::unique_ptr<QLockFile> lock_;
  std::map<const CTessaryDoc*, QString> copies_;
  int next_ = 0;
};
