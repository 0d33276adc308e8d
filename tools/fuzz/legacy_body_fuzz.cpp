// Any bytes as the legacy body after a legacy archive header: the first byte chooses the header
// (odd: the compression marker, so the rest is LZSS-decoded; even: a plain text header), the
// rest is the archive after it. The worksheet read is then saved again. Must end without a
// crash, a hang or an allocation beyond what the bytes ask for.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "records/record_io.h"
#include "sheetcore/archive.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/legacy_body.h"

// fontconfig keeps a small block for the life of the process once fonts are listed (the page
// division measures the page); the leak is the library's. glib has no frame pointers, so the
// suppression needs the slow unwinder.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* header = (data[0] & 1) != 0 ? ".TSDCOMPRESSION" : ".PAST ";
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 1) file->Write(data + 1, static_cast<uint32_t>(size - 1), "");
  file->Rewind();
  tsArchive archive(file.get());
  docDocument doc(false);
  bool refused = false;
  try {
    read60_with_hdr(doc, archive, header);
  } catch (const tsSerialException&) {
    // A damaged body is refused whole: nothing is left to save.
    refused = true;
  }
  if (!refused) {
    std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
    tsArchive saved(out.get());
    write60_with_hdr(doc, saved);
  }
  reset_legacy_body_version();
  reset_area_marker_pairing();
  return 0;
}
