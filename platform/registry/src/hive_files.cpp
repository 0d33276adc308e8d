#include "hive_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace ts::reg {
namespace {

std::atomic<bool> g_stop_before_rename{false};

ReadResult failure(int error) {
  ReadResult result;
  result.status = error == ENOENT ? ReadStatus::missing : ReadStatus::failed;
  result.error = error;
  return result;
}

// Reads what is left of `fd` into `text`; too_large past `limit`.
ReadStatus read_rest(int fd, size_t limit, std::string& text, int& error) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return ReadStatus::failed;
    }
    if (got == 0) return ReadStatus::ok;
    if (text.size() + static_cast<size_t>(got) > limit) return ReadStatus::too_large;
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(put);
  }
  return true;
}

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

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

bool make_folders(const std::string& folder) {
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(parent)) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

ReadResult read_file(const std::string& path, size_t limit, std::string& text) {
  text.clear();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failure(errno);
  ReadResult result;
  result.status = ReadStatus::not_regular;
  if (!S_ISREG(st.st_mode)) return result;
  // O_NONBLOCK: should a FIFO replace the file after the stat, the open does not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failure(errno);
  if (::fstat(fd, &st) != 0) {
    result = failure(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result.status = ReadStatus::not_regular;
  } else if (result.stamp = stamp_of(st); static_cast<uint64_t>(st.st_size) > limit) {
    result.status = ReadStatus::too_large;
  } else {
    text.reserve(static_cast<size_t>(st.st_size));
    result.status = read_rest(fd, limit, text, result.error);
  }
  ::close(fd);
  return result;
}

bool write_atomically(const std::string& path, const std::string& text, FileStamp& stamp) {
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = write_all(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && g_stop_before_rename) return false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = error;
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

FileLock::FileLock(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd_ < 0) {
    why_ = std::strerror(errno);
    return;
  }
  struct stat st;
  const bool known = ::fstat(fd_, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    why_ = known ? "not a regular file" : std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      why_ = std::strerror(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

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

bool is_temporary_of(std::string_view file_name, std::string_view hive_file_name) {
  constexpr std::string_view kMiddle = ".tmp-";
  constexpr size_t kRandom = 6;
  if (file_name.size() != hive_file_name.size() + kMiddle.size() + kRandom) return false;
  if (!file_name.starts_with(hive_file_name)) return false;
  file_name.remove_prefix(hive_file_name.size());
  if (!file_name.starts_with(kMiddle)) return false;
  file_name.remove_prefix(kMiddle.size());
  for (const char c : file_name)
    if (!is_name_char(c)) return false;
  return true;
}

void remove_stale_temporaries(const std::string& path) {
  const std::string folder = folder_of(path);
  const std::string hive_file_name = path.substr(path.rfind('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temporary_of(entry->d_name, hive_file_name)) continue;
    struct stat st;
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

void set_stop_before_rename(bool stop) { g_stop_before_rename = stop; }

}  // namespace ts::reg
