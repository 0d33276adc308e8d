// One hive kept in a text file under the Tessary home folder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/registry.h"
#include "platform/registry_hive.h"

namespace ts::reg {

// Identity of one version of a file; every write replaces the file, so it changes.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  int64_t mtime_ns = 0;
  int64_t ctime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

class HiveStore {
 public:
  HiveStore(const char* file_name, const char* hive_name);

  // The tree as the file holds it now: reloaded when the file changed on disk, seeded
  // from the defaults folder when missing; empty when there is no usable file.
  const Key& read();

  // Runs `change` on the current tree under the hive's file lock (the tree re-read
  // first); when it reports a change the tree is written back atomically. Returns the
  // change's code, or ERROR_CANTWRITE / ERROR_BADDB when the file cannot be written.
  using Change = std::function<LONG(Key& root, bool& changed)>;
  LONG write(const Change& change);

  // Forgets the cached tree; the next call reloads from disk.
  void reset();

 private:
  bool refresh_once(bool locked, bool force);
  void refresh(bool locked, bool force);
  bool load(bool locked);
  bool seed(bool locked);
  bool keep_aside(bool locked, const FileStamp& stamp, const std::string& why);
  void set_empty();
  void report(const std::string& text);

  const char* file_name_;
  const char* hive_name_;
  std::string path_;  // the hive file the cache belongs to
  bool loaded_ = false;
  bool present_ = false;       // the cached tree came from a file
  bool blocked_ = false;       // a file is there but unusable: never replace it
  bool seed_checked_ = false;  // defaults were considered for this path
  FileStamp stamp_;
  std::string text_;  // bytes of the file behind the cached tree
  Key root_;
  std::unordered_set<std::string> reported_;  // problems already printed for this hive
};

// The last problem met with a hive file; empty when none.
const std::string& last_problem();
void clear_problem();

// Test hook: when set, writes stop just before the rename, as a crash there would,
// leaving the temporary file behind.
void set_stop_before_rename(bool stop);

}  // namespace ts::reg
