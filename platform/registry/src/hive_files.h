// File operations behind the hive store: bounded reads that never block, atomic replacement,
// the advisory lock, and the names of the files kept beside a hive.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

FileStamp stamp_of(const struct stat& st);

// The file's stamp, or nullopt when there is nothing at `path`.
std::optional<FileStamp> stat_file(const std::string& path);

std::string folder_of(const std::string& path);

// mkdir -p; new folders are private to the user. False with errno set on failure.
bool make_folders(const std::string& folder);

enum class ReadStatus {
  ok,
  missing,      // nothing at the path
  not_regular,  // a folder, FIFO, device or socket: never opened for reading
  too_large,    // more than the limit
  failed,       // see `error`
};

struct ReadResult {
  ReadStatus status = ReadStatus::failed;
  int error = 0;    // errno of a failure
  FileStamp stamp;  // set for ok and too_large
};

// Reads a whole regular file of at most `limit` bytes into `text`. Never waits for a writer
// (FIFOs and devices are refused before any read).
ReadResult read_file(const std::string& path, size_t limit, std::string& text);

// Writes `text` to a temporary file beside `path`, flushes it and renames it over `path`.
// False with errno set on failure; `stamp` is the new file's.
bool write_atomically(const std::string& path, const std::string& text, FileStamp& stamp);

// Exclusive advisory lock on a lock file, held while the object lives.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool ok() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }  // the reason when not ok

 private:
  int fd_ = -1;
  std::string why_;
};

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-N" added when that name is taken; empty when no
// free name is left.
std::string aside_name(const std::string& path);

// True for the name of a temporary file that write_atomically makes for `hive_file_name`:
// the name, ".tmp-" and six letters or digits.
bool is_temporary_of(std::string_view file_name, std::string_view hive_file_name);

// Removes the temporary files of the hive at `path` that an interrupted write left behind.
// Only safe under the hive's lock, which every writer holds while its temporary exists.
void remove_stale_temporaries(const std::string& path);

// Test hook: when set, writes stop just before the rename, as a crash there would,
// leaving the temporary file behind.
void set_stop_before_rename(bool stop);

}  // namespace ts::reg
