// Matrix streams from persisted component data: the reader never crashes, and whatever it
// accepts writes back to bytes that read again and write the same bytes.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "collector/garbage_collector.h"
#include "collector/matrix_stream.h"
#include "platform/class_table.h"
#include "platform/stream.h"
#include "values/allocator.h"

namespace {

ItsAllocator* allocator() {
  static ItsAllocator* const gc = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(PROGID_GarbageCollector, ItsAllocator::iid, &object))) {
      std::fprintf(stderr, "cannot create %s (is TESSARY_HOME the build home?)\n",
                   PROGID_GarbageCollector);
      std::abort();
    }
    return static_cast<ItsAllocator*>(object);  // kept for the whole run
  }();
  return gc;
}

HRESULT read(std::span<const uint8_t> bytes, sAnyval** out) {
  ts::ComPtr<IStream> stream;
  if (FAILED(ts::create_memory_stream(bytes, &stream))) std::abort();
  return collector::read_matrix_stream(allocator(), stream.Get(), out);
}

std::vector<uint8_t> write(sAnyval* value) {
  ts::ComPtr<IStream> stream;
  if (FAILED(ts::create_memory_stream(&stream))) std::abort();
  if (collector::write_matrix_stream(stream.Get(), value) != S_OK) {
    std::fprintf(stderr, "a value read could not be written\n");
    std::abort();
  }
  std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
  uint64_t counted = 0;
  if (collector::count_matrix_stream(value, &counted) != S_OK || counted != bytes.size()) {
    std::fprintf(stderr, "counted size differs from the bytes written\n");
    std::abort();
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sAnyval* first = nullptr;
  if (read({data, size}, &first) != S_OK) return 0;
  const std::vector<uint8_t> written = write(first);
  sAnyval* second = nullptr;
  if (read(written, &second) != S_OK) {
    std::fprintf(stderr, "written stream rejected\n");
    std::abort();
  }
  if (write(second) != written) {
    std::fprintf(stderr, "stream changed by a read and a write\n");
    std::abort();
  }
  return 0;
}
