#include "platform/safe_write.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "file_locks.h"

namespace ts {

namespace {

constexpr int kAttempts = 8;

std::string folder_part(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why an existing file cannot be opened to write.
std::string open_cause(int error, const std::string& path) {
  switch (error) {
    case EACCES: return "read-only file (no write permission), not replaced";
    case EROFS: return "on a read-only file system";
    case ETXTBSY: return "in use as a running program";
    case EPERM: {
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      int flags = 0;
      const bool known = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
      if (fd >= 0) ::close(fd);
      if (known && (flags & FS_IMMUTABLE_FL) != 0) return "immutable file (file attribute), not replaced";
      if (known && (flags & FS_APPEND_FL) != 0) return "append-only file (file attribute), not replaced";
      return std::string("not replaced: ") + std::strerror(error);
    }
    default: return std::strerror(error);
  }
}

// Why no new file can be made in the folder.
std::string folder_cause(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "cannot write into this folder (no write permission)";
    case EROFS: return "the folder is on a read-only file system";
    case ENOENT: return "no such folder";
    case ENOTDIR: return "not a folder";
    default: return std::string("cannot make a file in this folder: ") + std::strerror(error);
  }
}

// Whether the file lies on a file system the kernel makes up (/proc, /sys): one without storage,
// other than a RAM disk.
bool on_system_file_system(const std::string& path) {
  constexpr unsigned long kRamDisk = 0x858458f6;  // ramfs keeps files without counting blocks
  struct statfs fs {};
  return ::statfs(path.c_str(), &fs) == 0 && fs.f_blocks == 0 && static_cast<unsigned long>(fs.f_type) != kRamDisk;
}

// The permissions a new file gets: 0666 less the umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

SafeWrite::SafeWrite(const std::string& target, int held_fd) {
  std::string cause;
  if (!follow_links(target, target_, cause)) {
    target_ = target;
    set_cause(cause);
    return;
  }
  // Nothing is opened there: the kernel's files are no files to replace.
  if (on_system_file_system(folder_part(target_))) {
    set_cause("a place of the system's own (/proc or /sys, kept on no disk), where no file is saved");
    return;
  }
  if (lock_target(held_fd)) make_temporary();
}

SafeWrite::~SafeWrite() {
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  if (fd_ >= 0) ::close(fd_);
  if (target_fd_ >= 0) ::close(target_fd_);
}

bool SafeWrite::set_cause(const std::string& cause, const std::string& path) {
  if (cause_.empty()) {
    cause_ = cause;
    failed_path_ = path;
  }
  return false;
}

// An existing target is opened to write (which tells a read-only or immutable file) and
// locked for the time of the save; the lock goes through the caller's descriptor when it has
// the same file open.
bool SafeWrite::lock_target(int held_fd) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    struct stat st {};
    if (::lstat(target_.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      if (errno == ENOTDIR) return set_cause(folder_cause(errno), folder_part(target_));
      return set_cause(std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return set_cause("not a regular file");
    // Without any write permission bit the file is read-only, also for the superuser.
    if ((st.st_mode & 0222) == 0) return set_cause("read-only file, not replaced");
    const int fd = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      return set_cause(open_cause(errno, target_));
    }
    if (target_fd_ >= 0) ::close(target_fd_);
    target_fd_ = fd;
    int lock_fd = held_fd >= 0 && files::same_file(held_fd, target_.c_str()) ? held_fd : fd;
    // A hold opened to read only cannot take a write lock: the new descriptor takes it.
    if (!files::take_write_lock(lock_fd) && (lock_fd == fd || errno != EBADF || !files::take_write_lock(lock_fd = fd))) {
      if (errno == EAGAIN || errno == EACCES) return set_cause("in use by " + lock_holder(lock_fd) + ", not replaced");
      return set_cause(std::string("cannot be locked: ") + std::strerror(errno));
    }
    // Another writer may have replaced the file between the open and the lock.
    if (files::same_file(fd, target_.c_str())) return true;
  }
  return set_cause("replaced by another program while this one was writing it");
}

bool SafeWrite::make_temporary() {
  const std::string folder = folder_part(target_);
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : new_file_mode();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string pattern = folder + "/." + name_part(target_) + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return set_cause(folder_cause(errno), folder);
    // Locked until renamed: a temporary without a lock is a killed writer's, which the next
    // successful save of the file removes. One that another process locked first (such a
    // cleaner) is left to it.
    if (!files::take_write_lock(fd) || !files::same_file(fd, name.data())) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    temporary_ = name.data();
    ::fchmod(fd_, mode);
    return true;
  }
  return set_cause("cannot make a temporary file in this folder", folder);
}

bool SafeWrite::write(const void* data, size_t size) {
  if (!ok()) return false;
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return set_cause(n < 0 ? std::strerror(errno) : "nothing written");
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SafeWrite::fail(const std::string& cause) { set_cause(cause.empty() ? "not written" : cause); }

bool SafeWrite::commit() {
  if (committed_) return true;
  if (!ok()) return false;
  if (::fsync(fd_) != 0) return set_cause(std::strerror(errno));
  // The temporary keeps its lock until it has its final name.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    return set_cause(error == EPERM ? open_cause(EPERM, target_) : std::strerror(error));
  }
  committed_ = true;
  ::close(fd_);
  fd_ = -1;
  // The rename is durable once the folder is synced; a folder that cannot be synced keeps the
  // new file all the same.
  const int dir = ::open(folder_part(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  remove_stale_temporaries(target_);
  if (target_fd_ >= 0) ::close(target_fd_);
  target_fd_ = -1;
  return true;
}

}  // namespace ts
