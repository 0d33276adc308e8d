#include "sheetcore/framework_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sheetcore/serial_exception.h"

PosixFile::~PosixFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool PosixFile::Open(const std::string& path, uint32_t flags) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_path = path;
  int oflags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  oflags |= (flags & modeReadWrite) != 0 ? O_RDWR : O_RDONLY;
  if ((flags & modeCreate) != 0) oflags |= O_CREAT | O_TRUNC;
  const int fd = ::open(path.c_str(), oflags, 0666);
  if (fd < 0) {
    m_error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    m_error = "not a regular file";
    ::close(fd);
    return false;
  }
  // Regular files never block; the flag only kept a FIFO from stalling the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  m_fd = fd;
  return true;
}

void PosixFile::Attach(int fd, const std::string& path) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
  m_path = path;
}

void PosixFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) throw tsSerialException(tsSerialException::WRITE_FAILED);
}

void PosixFile::Sync() {
  if (m_fd < 0 || ::fsync(m_fd) != 0) throw tsSerialException(tsSerialException::WRITE_FAILED);
}

uint32_t PosixFile::Read(void* buffer, uint32_t count) {
  if (m_fd < 0) throw tsSerialException(tsSerialException::SHORT_READ);
  auto* bytes = static_cast<char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw tsSerialException(tsSerialException::SHORT_READ);
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

void PosixFile::Write(const void* buffer, uint32_t count) {
  if (m_fd < 0) throw tsSerialException(tsSerialException::WRITE_FAILED);
  const auto* bytes = static_cast<const char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw tsSerialException(tsSerialException::WRITE_FAILED);
    done += static_cast<uint32_t>(n);
  }
}

int64_t PosixFile::Seek(int64_t offset, uint32_t origin) {
  if (m_fd < 0 || origin > 2) return -1;
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  return at < 0 ? -1 : static_cast<int64_t>(at);
}

uint64_t PosixFile::GetLength() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}
