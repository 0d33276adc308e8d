#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/safe_write.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_files.h"

tsSafeSaveFile::tsSafeSaveFile(const std::string& target, int held_fd)
    : m_file(std::make_unique<ts::SafeWrite>(target, held_fd)) {}

tsSafeSaveFile::~tsSafeSaveFile() = default;

bool tsSafeSaveFile::ok() const { return m_file->ok(); }

const std::string& tsSafeSaveFile::cause() const { return m_file->cause(); }

const std::string& tsSafeSaveFile::temporary_path() const { return m_file->temporary_path(); }

uint32_t tsSafeSaveFile::Read(void* buffer, uint32_t count, const char*) {
  auto* bytes = static_cast<char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_file->fd(), bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw tsSerialException(tsSerialException::SHORT_READ);
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

void tsSafeSaveFile::Write(const void* buffer, uint32_t count, const char*) {
  if (m_committed || !m_file->write(buffer, count)) {
    m_failed = true;
    throw tsSerialException(tsSerialException::WRITE_FAILED);
  }
}

uint32_t tsSafeSaveFile::Length() const {
  struct stat st {};
  if (::fstat(m_file->fd(), &st) != 0) return 0;
  const auto n = static_cast<uint64_t>(st.st_size);
  return n >= 0xFFFFFFFFu ? 0xFFFFFFFEu : static_cast<uint32_t>(n);
}

int32_t tsSafeSaveFile::Seek(int32_t offset, uint32_t origin) {
  if (origin > 2) return -1;
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(m_file->fd(), offset, whence);
  return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

void tsSafeSaveFile::Commit() {
  if (m_committed) return;
  if (m_failed || !m_file->commit()) {
    m_failed = true;
    throw tsSerialException(tsSerialException::WRITE_FAILED);
  }
  m_committed = true;
}
