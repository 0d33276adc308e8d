#include "sheetcore/wrapped_files.h"

#include <cstdint>
#include <memory>
#include <new>

#include "sheetcore/serial_exception.h"

namespace {

uint32_t length_of(uint64_t n) { return n >= 0xFFFFFFFFu ? 0xFFFFFFFEu : static_cast<uint32_t>(n); }

int32_t position_of(int64_t at) { return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at); }

}  // namespace

tsWrappedCFile::~tsWrappedCFile() {
  if (m_owned) delete m_file;
}

uint32_t tsWrappedCFile::Read(void* buffer, uint32_t count, const char*) { return m_file->Read(buffer, count); }
void tsWrappedCFile::Write(const void* buffer, uint32_t count, const char*) { m_file->Write(buffer, count); }
uint32_t tsWrappedCFile::Length() const { return length_of(m_file->GetLength()); }
int32_t tsWrappedCFile::Seek(int32_t offset, uint32_t origin) { return position_of(m_file->Seek(offset, origin)); }

uint32_t tsWrappedCArchive::Read(void* buffer, uint32_t count, const char*) { return m_archive->Read(buffer, count); }
void tsWrappedCArchive::Write(const void* buffer, uint32_t count, const char*) { m_archive->Write(buffer, count); }
uint32_t tsWrappedCArchive::Length() const { return length_of(m_archive->GetFile()->GetLength()); }
int32_t tsWrappedCArchive::Seek(int32_t offset, uint32_t origin) {
  m_archive->Flush();
  return position_of(m_archive->GetFile()->Seek(offset, origin));
}

uint32_t tsWrappedCMemFile::Read(void* buffer, uint32_t count, const char*) { return m_file.Read(buffer, count); }
void tsWrappedCMemFile::Write(const void* buffer, uint32_t count, const char*) { m_file.Write(buffer, count); }
uint32_t tsWrappedCMemFile::Length() const { return length_of(m_file.GetLength()); }
int32_t tsWrappedCMemFile::Seek(int32_t offset, uint32_t origin) { return position_of(m_file.Seek(offset, origin)); }

ItsFile* ItsFile::NewMemoryFile() { return new (std::nothrow) tsWrappedCMemFile(); }

ItsFile* ItsFile::NewPathFile(const char* path) {
  auto* file = new PosixFile();
  if (path == nullptr || !file->Open(path, PosixFile::modeRead)) {
    delete file;
    throw tsSerialException(tsSerialException::CANNOT_OPEN);
  }
  return new tsWrappedCFile(file);
}

tsSafeSaveFile* ItsFile::NewPathFileForWrite(const char* path) {
  if (path == nullptr) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  auto file = std::make_unique<tsSafeSaveFile>(path);
  if (!file->ok()) throw tsSerialException(tsSerialException::CANNOT_OPEN);
  return file.release();
}

int ItsFile::ts_file_copy(ItsFile* destination, ItsFile* source) {
  if (destination == nullptr || source == nullptr) return 0;
  char piece[256];
  for (;;) {
    const uint32_t n = source->Read(piece, sizeof piece, "");
    if (n == 0) break;
    destination->Write(piece, n, "");
  }
  destination->Seek(0, begin);
  source->Seek(0, begin);
  return 1;
}
