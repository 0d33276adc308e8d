// File-backed hive: lazy load, reload on change, atomic locked writes, first-run seeding
// and keeping damaged files aside.
#include "hive_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

namespace ts::reg {
namespace {

std::string g_last_problem;
std::atomic<bool> g_stop_before_rename{false};

std::string errno_text(int error) { return std::strerror(error); }

FileStamp stamp_of(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size,
          int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
          int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec};
}

std::optional<FileStamp> stat_file(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stamp_of(st);
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; new folders are private to the user.
bool make_folders(const std::string& folder) {
  if (folder.empty()) return false;
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(parent)) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Whole file into `text`; false with errno set on failure. Files over the hive size
// limit fail with EFBIG.
bool read_file(int fd, std::string& text) {
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (text.size() + static_cast<size_t>(got) > kMaxHiveFileSize) {
      errno = EFBIG;
      return false;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool read_path(const std::string& path, std::string& text, FileStamp* stamp = nullptr) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && stamp) *stamp = stamp_of(st);
  ok = ok && read_file(fd, text);
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Temporary file in the same folder, flushed to disk, then renamed over `path`.
bool write_atomically(const std::string& path, const std::string& text, FileStamp& stamp) {
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = write_all(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && g_stop_before_rename) return false;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  stamp = stamp_of(st);
  const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

// Exclusive advisory lock on "<hive>.lock", held while the object lives.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// "<hive>.damaged-YYYYMMDD-HHMMSS", with "-N" added when that name is taken; empty when
// no free name is left.
std::string aside_name(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  for (int n = 2; stat_file(name); ++n) {
    if (n > 1000) return {};
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

const std::string& last_problem() { return g_last_problem; }
void clear_problem() { g_last_problem.clear(); }
void set_stop_before_rename(bool stop) { g_stop_before_rename = stop; }

HiveStore::HiveStore(const char* file_name, const char* hive_name)
    : file_name_(file_name), hive_name_(hive_name) {}

void HiveStore::reset() {
  path_.clear();
  loaded_ = present_ = blocked_ = seed_checked_ = false;
  stamp_ = {};
  text_.clear();
  root_ = Key();
  reported_.clear();
}

void HiveStore::set_empty() {
  root_ = Key();
  text_.clear();
  stamp_ = {};
  present_ = blocked_ = false;
  loaded_ = true;
}

void HiveStore::report(const std::string& text) {
  g_last_problem = std::string(hive_name_) + ": " + text;
  if (reported_.insert(text).second) std::fprintf(stderr, "registry: %s\n", g_last_problem.c_str());
}

const Key& HiveStore::read() {
  refresh(false, false);
  return root_;
}

void HiveStore::refresh(bool locked, bool force) {
  // Retries only when another process replaces the file while we look at it.
  for (int attempt = 0; attempt < 4 && !refresh_once(locked, force); ++attempt) {
  }
}

// False when the file changed meanwhile and another look is needed.
bool HiveStore::refresh_once(bool locked, bool force) {
  const std::string path = tessary_home() + "/" + file_name_;
  if (path != path_) {
    reset();
    path_ = path;
  }
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      if (!seed_checked_) {
        seed_checked_ = true;
        if (seed(locked)) return false;
      }
      set_empty();
      return true;
    }
    report("cannot read " + path_ + ": " + errno_text(error) + "; changes are refused");
    set_empty();
    blocked_ = true;
    return true;
  }
  seed_checked_ = true;  // the file exists: defaults are for a missing hive only
  if (!force && loaded_ && present_ && stamp_ == stamp_of(st)) return true;
  return load(locked);
}

bool HiveStore::load(bool locked) {
  std::string text;
  FileStamp stamp;
  if (!read_path(path_, text, &stamp)) {
    const int error = errno;
    if (error == ENOENT) return false;
    if (error == EFBIG) return keep_aside(locked, stamp, "is larger than the hive size limit");
    report("cannot read " + path_ + ": " + errno_text(error) + "; changes are refused");
    set_empty();
    blocked_ = true;
    return true;
  }
  if (loaded_ && present_ && !blocked_ && text == text_) {  // same bytes: keep the tree
    stamp_ = stamp;
    return true;
  }
  ParseResult parsed = parse_hive(text);
  if (!parsed.ok())
    return keep_aside(locked, stamp,
                      "line " + std::to_string(parsed.error_line) + ": " + parsed.error);
  root_ = std::move(parsed.root);
  text_ = std::move(text);
  stamp_ = stamp;
  present_ = loaded_ = true;
  blocked_ = false;
  return true;
}

// Moves a damaged hive file out of the way so that nothing of it is lost; the hive
// then starts empty. When the file cannot be moved, the hive is empty and read-only.
bool HiveStore::keep_aside(bool locked, const FileStamp& stamp, const std::string& why) {
  std::optional<FileLock> lock;
  if (!locked) lock.emplace(path_ + ".lock");
  const auto now = stat_file(path_);
  if (!now) return false;
  if (!(*now == stamp)) return false;  // replaced meanwhile: look again
  const std::string aside = aside_name(path_);
  if ((locked || lock->ok()) && !aside.empty() && ::rename(path_.c_str(), aside.c_str()) == 0) {
    report(path_ + " " + why + "; the file was kept as " + aside + " and the hive starts empty");
    set_empty();
    seed_checked_ = true;  // a damaged hive is not replaced by defaults behind the user's back
    return true;
  }
  report(path_ + " " + why + "; it could not be moved aside (" + errno_text(errno) +
         "), changes are refused");
  set_empty();
  blocked_ = true;
  present_ = true;
  stamp_ = stamp;
  return true;
}

// Copies the defaults' hive file in place of a missing one. True when a file now exists.
bool HiveStore::seed(bool locked) {
  const std::string defaults_dir = registry_defaults_dir();
  if (defaults_dir.empty()) return false;
  const std::string source = defaults_dir + "/" + file_name_;
  std::string text;
  if (!read_path(source, text)) return false;
  const ParseResult parsed = parse_hive(text);
  if (!parsed.ok()) {
    report("defaults file " + source + " line " + std::to_string(parsed.error_line) + ": " +
           parsed.error + "; not used");
    return false;
  }
  if (!make_folders(folder_of(path_))) {
    report("cannot create " + folder_of(path_) + ": " + errno_text(errno));
    return false;
  }
  std::optional<FileLock> lock;
  if (!locked) lock.emplace(path_ + ".lock");
  if (stat_file(path_)) return true;  // another process was first
  FileStamp stamp;
  if (!write_atomically(path_, text, stamp)) {
    report("cannot write " + path_ + ": " + errno_text(errno));
    return false;
  }
  return true;
}

LONG HiveStore::write(const Change& change) {
  const std::string path = tessary_home() + "/" + file_name_;
  if (!make_folders(folder_of(path))) {
    report("cannot create " + folder_of(path) + ": " + errno_text(errno));
    return ERROR_CANTWRITE;
  }
  FileLock lock(path + ".lock");
  if (!lock.ok()) {
    report("cannot lock " + path + ".lock: " + errno_text(errno));
    return ERROR_CANTWRITE;
  }
  refresh(true, true);
  if (blocked_) return ERROR_BADDB;
  bool changed = false;
  const LONG result = change(root_, changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  std::string text = write_hive(root_, hive_name_);
  FileStamp stamp;
  if (!write_atomically(path_, text, stamp)) {
    if (!g_stop_before_rename) report("cannot write " + path_ + ": " + errno_text(errno));
    loaded_ = false;  // the tree holds a change the file does not: reload next time
    return ERROR_CANTWRITE;
  }
  text_ = std::move(text);
  stamp_ = stamp;
  present_ = loaded_ = true;
  return result;
}

}  // namespace ts::reg
