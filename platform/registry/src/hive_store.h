// One hive kept in a text file under the Tessary home folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "hive_files.h"
#include "platform/registry.h"
#include "platform/registry_hive.h"

namespace ts::reg {

class HiveStore {
 public:
  // What a defaults file that changed since the user's hive last took it in (an upgraded
  // installation) does to the hive: adds the keys and values the hive lacks, and with `replace`
  // also gives the values both have the defaults' data. Keys and values of the user's own stay.
  enum class Defaults { add_missing, replace };
  HiveStore(const char* file_name, const char* hive_name, Defaults defaults = Defaults::add_missing);

  // The tree as the file holds it now: reloaded when the file changed on disk, seeded
  // from the defaults folder when missing, brought up to a changed defaults file (the
  // digest of the one taken in is kept beside the hive, "<hive>.defaults"); empty when there
  // is no usable file.
  const KeyTree& read();

  // Runs `change` on the current tree under the hive's file lock (the tree re-read
  // first); when it reports a change the tree is written back atomically. Returns the
  // change's code, or ERROR_CANTWRITE / ERROR_BADDB when the file cannot be written,
  // ERROR_NOT_ENOUGH_QUOTA when the hive would pass kMaxHiveFileSize or kMaxHiveEntries (a
  // hive already past the size may still shrink). A change that is not written leaves nothing in the tree.
  using Change = std::function<LONG(KeyTree& tree, bool& changed)>;
  LONG write(const Change& change);

  // Forgets the cached tree; the next call reloads from disk.
  void reset();

 private:
  bool refresh_once(bool locked, bool force);
  void refresh(bool locked, bool force);
  bool load(bool locked);
  struct DefaultsFile {
    std::string text;
    KeyTree tree;
  };
  std::optional<DefaultsFile> read_defaults();
  bool seed(bool locked);
  bool take_in_defaults();
  bool keep_aside(bool locked, const FileStamp& stamp, const std::string& why);
  void refuse(const std::string& why);
  void set_empty();
  void report(const std::string& text);

  const char* file_name_;
  const char* hive_name_;
  std::string path_;  // the hive file the cache belongs to
  bool loaded_ = false;
  bool present_ = false;       // the cached tree came from a file
  bool blocked_ = false;       // a file is there but unusable: never replace it
  bool seed_checked_ = false;  // defaults were considered for this path
  bool taken_in_checked_ = false;  // a changed defaults file was looked for
  Defaults defaults_;
  FileStamp stamp_;
  std::string text_;  // bytes of the file behind the cached tree
  KeyTree tree_;
  std::unordered_set<std::string> reported_;  // problems already printed for this hive
};

// The last problem met with a hive file; empty when none.
const std::string& last_problem();
void clear_problem();

// Test hook: when set, every write runs out of memory right after its change was made to
// the tree, as writing out a large hive could.
void set_out_of_memory_after_change(bool fail);

// The size limit of hive files, kMaxHiveFileSize unless a test set another (0: the default
// again); a hive up to twice the limit is still read.
size_t hive_size_limit();
void set_hive_size_limit(size_t bytes);

// How many times a hive's tree has changed in this process (see ts::registry_changes()).
uint64_t tree_changes();
void count_tree_change();

}  // namespace ts::reg
