#include "sheetcore/wrapped_locator.h"

#include <cstdio>

#include "locators/locator.h"
#include "locators/locator_files.h"
#include "records/lzss_stream.h"
#include "records/record_file.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_files.h"

namespace {

bool is_path_place(const Locator& where) {
  return where.Kind() == LocatorEnum::LocalFile || where.Kind() == LocatorEnum::UrlBackedFile;
}

// A relative place has no base here: it never opens against the process's current folder.
void refuse_relative(const Locator& where) {
  if (where.IsRelative()) throw tsSerialException(tsSerialException::CANNOT_OPEN);
}

}  // namespace

tsWrappedLocator::~tsWrappedLocator() {
  if (!m_file) return;
  if (!m_closed && !(m_file->requested_mode & (RF_WRITE | RF_MEMORY))) m_file->close();
  free_record_file(m_file);
}

TSRY_FILE& tsWrappedLocator::file() const {
  if (!m_file || m_closed) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  return *m_file;
}

uint32_t tsWrappedLocator::Read(void* buffer, uint32_t count, const char*) {
  TSRY_FILE& f = file();
  if (f.state & RF_STATE_COMPRESSED) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t n = 0;
    for (int c; n < count && (c = lzss_input_bits(&f)) >= 0; ++n) bytes[n] = static_cast<unsigned char>(c);
    return n;
  }
  return static_cast<uint32_t>(f.read(buffer, 1, count));
}

void tsWrappedLocator::Write(const void* buffer, uint32_t count, const char*) {
  TSRY_FILE& f = file();
  if (count == 0) return;
  if ((f.state & RF_STATE_COMPRESSED) || f.write(buffer, 1, count) != count)
    throw tsSerialException(tsSerialException::WRITE_FAILED);
}

int32_t tsWrappedLocator::Seek(int32_t offset, uint32_t origin) {
  TSRY_FILE& f = file();
  const int64_t r = f.seek(offset, static_cast<int>(origin));
  if (r < 0) return -1;
  // A C stream answers 0 on success: the position is asked for.
  const int64_t at = f.state == RF_STATE_STREAM ? f.tell() : r;
  return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

void tsWrappedLocator::Commit() {
  TSRY_FILE& f = file();
  m_closed = true;
  // A memory file answers 0 for an empty body too: only its write error counts.
  const int r = f.close();
  const bool failed = (f.requested_mode & RF_MEMORY) ? false : r != 0;
  if (failed || f.write_error) throw tsSerialException(tsSerialException::WRITE_FAILED);
}

ItsFile* ItsFile::NewLocatorFile(const Locator& where) {
  refuse_relative(where);
  if (is_path_place(where)) return NewPathFile(locator_posix_path(where).c_str());
  TSRY_FILE* f = where.Open(RF_READ, nullptr);
  if (!f) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  return new tsWrappedLocator(f);
}

ItsCommitFile* ItsFile::NewLocatorFileForWrite(const Locator& where) {
  refuse_relative(where);
  if (is_path_place(where)) {
    const std::string path = locator_posix_path(where);
    if (path.empty()) throw tsSerialException(tsSerialException::CANNOT_OPEN);
    return NewPathFileForWrite(path.c_str());
  }
  if (!where.IsRemote()) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  TSRY_FILE* f = where.Open(RF_WRITE, nullptr);
  if (!f) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  // Archive bytes go out as they are, without the record file's line-end translation.
  f->text_mode = false;
  return new tsWrappedLocator(f);
}
