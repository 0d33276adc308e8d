// Any bytes as an embedded object's stored data: its kind, picture and packaged file are read as
// far as the bytes hold them, never beyond; a picture that was read has its own size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bitmaps/dibitmap.h"
#include "sheetmath/embedded_object_contents.h"

// libgsf loses a directory entry of some malformed compound files (see compound_storage_fuzz).
extern "C" const char* __lsan_default_suppressions() { return "leak:gsf_infile_msole_new\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const EmbeddedObjectContents c = read_embedded_object(data, size);
  if (c.storage.size() > size) std::abort();
  if (c.bitmap != nullptr && c.bitmap->block().empty()) std::abort();
  if (c.storage.empty() && (c.bitmap != nullptr || !c.prog_id.empty() || !c.native_data.empty())) std::abort();
  return 0;
}
