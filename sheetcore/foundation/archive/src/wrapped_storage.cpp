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

#include "sheetcore/serial_exception.h"

namespace {

constexpr const char* CONTENTS = "Contents";

void ensure_gsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Releases a GObject reference when it goes.
template <class T>
struct GRef {
  T* p = nullptr;
  explicit GRef(T* q) : p(q) {}
  ~GRef() {
    if (p != nullptr) g_object_unref(p);
  }
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
};

}  // namespace

tsWrappedIStorage::tsWrappedIStorage() { ensure_gsf(); }

tsWrappedIStorage::tsWrappedIStorage(const uint8_t* image, size_t size) {
  ensure_gsf();
  GRef<GsfInput> input(gsf_input_memory_new(image, static_cast<gsf_off_t>(size), FALSE));
  if (input.p == nullptr) {
    m_result = NOT_A_STORAGE;
    return;
  }
  GError* error = nullptr;
  GRef<GsfInfile> storage(gsf_infile_msole_new(input.p, &error));
  if (error != nullptr) g_error_free(error);
  if (storage.p == nullptr) {
    m_result = NOT_A_STORAGE;
    return;
  }
  GRef<GsfInput> stream(gsf_infile_child_by_name(storage.p, CONTENTS));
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
  GRef<GsfOutput> sink(gsf_output_memory_new());
  GRef<GsfOutfile> storage(gsf_outfile_msole_new(sink.p));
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
