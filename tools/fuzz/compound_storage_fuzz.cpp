// Any bytes as a compound file: the stream "Contents" opens or the wrapper reports why not;
// what opened reads back to its length and writes out as a compound file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sheetcore/wrapped_storage.h"

// libgsf (1.14.50) loses a directory entry of some malformed compound files inside
// gsf_infile_msole_new; that leak is the library's, not ours. glib has no frame pointers, so
// the suppression needs the slow unwinder to see the library's frames.
extern "C" const char* __lsan_default_suppressions() { return "leak:gsf_infile_msole_new\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tsWrappedIStorage storage(data, size);
  if (storage.result() != 0) return 0;
  std::vector<uint8_t> contents(storage.Length());
  if (storage.Read(contents.data(), static_cast<uint32_t>(contents.size()), "") != contents.size())
    std::abort();
  const std::vector<uint8_t> image = storage.DetachIStorage();
  tsWrappedIStorage again(image.data(), image.size());
  if (again.result() != 0 || again.Length() != contents.size()) std::abort();
  return 0;
}
