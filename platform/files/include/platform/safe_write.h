// A new version of a file, written whole or not at all: everything goes to a temporary file
// ".NAME.XXXXXX" beside the file that the target names (symbolic links followed: the link
// stays), which commit() syncs and renames over it, then syncs the folder. While the new
// version is written, the existing file carries a write lock (an open file description lock,
// F_OFD_SETLK): a file that another writer or another program holds is refused, naming the
// holder. A read-only, immutable or append-only file is refused, never made writable, and
// nothing is saved into the kernel's own places (/proc, /sys), which no disk keeps. Any
// failure leaves the old file as it was and removes the temporary file; a successful commit
// also removes the temporaries of the same file that writers killed before committing left.
#pragma once

#include <cstddef>
#include <string>

namespace ts {

class SafeWrite {
 public:
  // Checks the target and makes the temporary file; ok() false with the cause otherwise.
  // `held_fd`: a descriptor of the target that the caller already holds (its lock is then
  // taken through it, so that the caller's own hold is no conflict); -1 for none.
  explicit SafeWrite(const std::string& target, int held_fd = -1);
  ~SafeWrite();  // removes the temporary file unless committed
  SafeWrite(const SafeWrite&) = delete;
  SafeWrite& operator=(const SafeWrite&) = delete;

  bool ok() const { return cause_.empty(); }
  // What went wrong ("read-only file, not replaced", "File too large" ...).
  const std::string& cause() const { return cause_; }
  // The cause after the path of the file it concerns.
  std::string problem() const { return (failed_path_.empty() ? target_ : failed_path_) + ": " + cause_; }
  // The file that commit() replaces: the target with its links followed.
  const std::string& target() const { return target_; }
  // Where the new version is written, by write() or by a writer that opens it by name.
  const std::string& temporary_path() const { return temporary_; }
  int fd() const { return fd_; }

  // Writes all bytes at the file offset; false with the cause when any byte is not written.
  bool write(const void* data, size_t size);
  // Records a failure of a writer that wrote by name; commit() then refuses.
  void fail(const std::string& cause);
  // Syncs, closes and renames the temporary file over the target; false with the cause when
  // any step fails (the target then stays as it was).
  bool commit();

 private:
  bool set_cause(const std::string& cause, const std::string& path = {});
  bool lock_target(int held_fd);
  bool make_temporary();

  std::string target_;
  std::string temporary_;
  std::string cause_;
  std::string failed_path_;
  int fd_ = -1;
  int target_fd_ = -1;  // the existing target, locked while the new version is written
  bool committed_ = false;
};

// The final file a path names: symbolic links of the last part followed (a relative link
// against the link's folder), at most 40 of them. False with the cause (ELOOP's text) when
// the chain is longer; a link to nothing gives the path it names.
bool follow_links(const std::string& path, std::string& resolved, std::string& cause);

// Whether `name` is a temporary file's name of the file named `file_name` (".NAME.XXXXXX").
bool is_temporary_name(const std::string& name, const std::string& file_name);

// Removes the temporaries of `target` that no live writer holds; answers how many.
int remove_stale_temporaries(const std::string& target);

// Who holds a lock on the file open as `fd` ("process 1234 (tsrysheet)"), other than the
// descriptor itself; "another program" when it cannot be told.
std::string lock_holder(int fd);

}  // namespace ts
