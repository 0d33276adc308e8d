#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_files.h"

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a new file gets: the target's when it exists, else 0666 less the umask.
mode_t new_file_mode(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

tsSafeSaveFile::tsSafeSaveFile(const std::string& target) : m_target(target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw tsSerialException(tsSerialException::CANNOT_OPEN);
  const std::string folder = folder_of(target);
  const size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = folder + "/." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  m_temp = buffer.data();
  ::fchmod(fd, new_file_mode(target));
  m_file.Attach(fd, m_temp);
}

tsSafeSaveFile::~tsSafeSaveFile() {
  if (m_committed) return;
  try {
    m_file.Close();
  } catch (const tsSerialException&) {
  }
  ::unlink(m_temp.c_str());
}

uint32_t tsSafeSaveFile::Read(void* buffer, uint32_t count, const char*) { return m_file.Read(buffer, count); }

void tsSafeSaveFile::Write(const void* buffer, uint32_t count, const char*) {
  if (m_committed) throw tsSerialException(tsSerialException::WRITE_FAILED);
  try {
    m_file.Write(buffer, count);
  } catch (const tsSerialException&) {
    m_failed = true;
    throw;
  }
}

uint32_t tsSafeSaveFile::Length() const {
  const uint64_t n = m_file.GetLength();
  return n >= 0xFFFFFFFFu ? 0xFFFFFFFEu : static_cast<uint32_t>(n);
}

int32_t tsSafeSaveFile::Seek(int32_t offset, uint32_t origin) {
  const int64_t at = m_file.Seek(offset, origin);
  return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

void tsSafeSaveFile::Commit() {
  if (m_committed) return;
  if (m_failed) throw tsSerialException(tsSerialException::WRITE_FAILED);
  try {
    m_file.Sync();
    m_file.Close();
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0)
      throw tsSerialException(tsSerialException::WRITE_FAILED);
  } catch (const tsSerialException&) {
    m_failed = true;
    throw;
  }
  m_committed = true;
  // The rename is durable once the folder is synced; a folder that cannot be synced keeps the
  // new file all the same.
  const int dir = ::open(folder_of(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}
