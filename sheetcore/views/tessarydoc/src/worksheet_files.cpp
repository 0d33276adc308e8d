#include "sheetcore/worksheet_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "sheetcore/framework_exceptions.h"
#include "sheetcore/framework_files.h"

namespace {

FreeSpaceQuery g_free_space = nullptr;

int64_t statvfs_free_space(const std::string& folder) {
  struct statvfs vfs {};
  // A file system without storage of its own (the kernel's /proc, /sys) tells nothing of room.
  if (::statvfs(folder.c_str(), &vfs) != 0 || vfs.f_blocks == 0) return -1;
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool take_lock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool has_read_only_attribute(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

std::unique_ptr<PosixFile> open_worksheet_file(const std::string& path, unsigned mode, CFileException& error) {
  error = CFileException(CFileException::none, path);
  const bool writing = (mode & (modeWrite | modeReadWrite)) != 0;
  if (writing && has_read_only_attribute(path)) {
    error = CFileException(CFileException::accessDenied, path, std::strerror(EACCES));
    return nullptr;
  }
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (writing ? O_RDWR : O_RDONLY);
  if ((mode & modeCreate) != 0) flags |= O_CREAT;
  const bool existed = file_exists(path);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int e = errno;
    error = CFileException(CFileException::cause_of_errno(e), path, std::strerror(e));
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = CFileException(CFileException::accessDenied, path, "not a regular file");
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const bool deny_write = writing ? (mode & shareDenyNone) == 0 : (mode & shareDenyWrite) != 0;
  if (deny_write && !take_lock(fd, writing ? F_WRLCK : F_RDLCK)) {
    const int e = errno;
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    error = CFileException(e == EAGAIN || e == EACCES ? CFileException::sharingViolation
                                                      : CFileException::cause_of_errno(e),
                           path, std::strerror(e));
    return nullptr;
  }
  auto file = std::make_unique<PosixFile>();
  file->Attach(fd, path);
  return file;
}

int64_t free_space_of_folder(const std::string& folder) {
  return g_free_space != nullptr ? g_free_space(folder) : statvfs_free_space(folder);
}

void set_free_space_query(FreeSpaceQuery query) { g_free_space = query; }

std::string folder_of_path(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string absolute_path(const std::string& path, const std::string& base_folder) {
  std::string base = base_folder;
  if (base.empty()) {
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) base = buffer.data();
  }
  const std::string joined = !path.empty() && path[0] == '/' ? path : base + "/" + path;
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= joined.size()) {
    const size_t slash = joined.find('/', at);
    const std::string part = joined.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}
