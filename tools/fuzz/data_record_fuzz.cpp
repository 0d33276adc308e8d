// The stored form of component data: the reader never crashes, stops where the record ends,
// and whatever it accepts writes back to bytes that read again and write the same bytes.
// The first input byte picks the real or the complex record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "lwfc/data_record.h"
#include "platform/stream.h"

namespace {

HRESULT read(std::span<const uint8_t> bytes, bool complex, lwfc::DataRecord& record,
             uint64_t* end) {
  ts::ComPtr<IStream> stream;
  if (FAILED(ts::create_memory_stream(bytes, &stream))) std::abort();
  const HRESULT hr = lwfc::read_data_record(stream.Get(), complex, record);
  ULARGE_INTEGER at{};
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at);
  *end = at.QuadPart;
  return hr;
}

std::vector<uint8_t> write(bool complex, const lwfc::DataRecord& record) {
  ts::ComPtr<IStream> stream;
  if (FAILED(ts::create_memory_stream(&stream))) std::abort();
  if (lwfc::write_data_record(stream.Get(), complex, record) != S_OK) {
    std::fprintf(stderr, "a record read could not be written\n");
    std::abort();
  }
  return ts::stream_bytes(stream.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool complex = (data[0] & 1) != 0;
  std::span<const uint8_t> bytes(data + 1, size - 1);
  lwfc::DataRecord first;
  uint64_t end = 0;
  if (read(bytes, complex, first, &end) != S_OK) return 0;
  if (end > bytes.size()) std::abort();
  const std::vector<uint8_t> written = write(complex, first);
  lwfc::DataRecord second;
  if (read(written, complex, second, &end) != S_OK || end != written.size()) {
    std::fprintf(stderr, "written record rejected\n");
    std::abort();
  }
  if (write(complex, second) != written) {
    std::fprintf(stderr, "record changed by a read and a write\n");
    std::abort();
  }
  return 0;
}
