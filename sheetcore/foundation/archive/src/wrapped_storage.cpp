#include "sheetcore/wrapped_storage.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <new>

#include "sheetcore/compound_file.h"
#include "sheetcore/serial_exception.h"

namespace {

constexpr const char* CONTENTS = "Contents";

GsfInput* memory_input(const uint8_t* bytes, size_t size) {
  ensure_gsf();
  return gsf_input_memory_new(bytes, static_cast<gsf_off_t>(size), FALSE);
}

}  // namespace

void ensure_gsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

CompoundFile::CompoundFile(const uint8_t* bytes, size_t size)
    : m_input(memory_input(bytes, size)) {
  if (m_input.p == nullptr) return;
  GError* error = nullptr;
  m_storage.p = gsf_infile_msole_new(m_input.p, &error);
  if (error != nullptr) g_error_free(error);
}

tsWrappedIStorage::tsWrappedIStorage() { ensure_gsf(); }

tsWrappedIStorage::tsWrappedIStorage(const uint8_t* image, size_t size) {
  const CompoundFile file(image, size);
  if (file.storage() == nullptr) {
    m_result = NOT_A_STORAGE;
    return;
  }
  GObjectRef<GsfInput> stream(gsf_infile_child_by_name(file.storage(), CONTENTS));
  if (stream.p == nullptr) {
    m_result = NO_CONTENTS_STREAM;
    return;
  }
  guint8 piece[4096];
  for (gsf_off_t left = gsf_input_size(stream.p); left > 0;) {
    const size_t n = left < static_cast<gsf_off_t>(sizeof piece) ? static_cast<size_t>(left) : sizeof piece;
    if (gsf_input_read(stream.p, n, piece) == nullptr) {
      m_result = NOT_A_STORAGE;
      return;
    }
    m_stream.Write(piece, static_cast<uint32_t>(n));
    left -= static_cast<gsf_off_t>(n);
  }
  m_stream.Seek(0, 0);
}

uint32_t tsWrappedIStorage::Read(void* buffer, uint32_t count, const char*) { return m_stream.Read(buffer, count); }
void tsWrappedIStorage::Write(const void* buffer, uint32_t count, const char*) { m_stream.Write(buffer, count); }
uint32_t tsWrappedIStorage::Length() const { return static_cast<uint32_t>(m_stream.GetLength()); }
int32_t tsWrappedIStorage::Seek(int32_t offset, uint32_t origin) {
  const int64_t at = m_stream.Seek(offset, origin);
  return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

std::vector<uint8_t> tsWrappedIStorage::DetachIStorage() const {
  GObjectRef<GsfOutput> sink(gsf_output_memory_new());
  GObjectRef<GsfOutfile> storage(gsf_outfile_msole_new(sink.p));
  if (storage.p == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
  GsfOutput* stream = gsf_outfile_new_child(storage.p, CONTENTS, FALSE);
  if (stream == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
  const bool written =
      m_stream.GetLength() == 0 ||
      gsf_output_write(stream, static_cast<size_t>(m_stream.GetLength()), m_stream.data());
  const bool closed = gsf_output_close(stream);
  g_object_unref(stream);
  const bool storage_closed = gsf_output_close(GSF_OUTPUT(storage.p));
  if (!written || !closed || !storage_closed) throw tsSerialException(tsSerialException::WRITE_FAILED);
  const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
  const auto size = gsf_output_size(sink.p);
  return std::vector<uint8_t>(bytes, bytes + size);
}

ItsFile* ItsFile::NewMemoryStorage() {
  auto* storage = new (std::nothrow) tsWrappedIStorage();
  if (storage != nullptr && storage->result() != 0) {
    delete storage;
    return nullptr;
  }
  return storage;
}
