// Any bytes as a text region's body in the legacy text form (the current, intermediate and
// oldest forms), then written again; the same bytes through the old-text conversion with a
// small buffer. Must end without a crash, a hang or a write past a buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "legacytext/legacy_text_region.h"
#include "records/record_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* text = reinterpret_cast<const char*>(data);
  char small[48];
  convert_old_text(text, size, small, sizeof small);

  docDocument doc(false);
  RecordFilePtr in = begun_memory_record_file();
  in->write(text, 1, size);
  in->close();
  in->position = 0;
  in->status = 0;
  auto* region = RegionObj<TextRegion>::create();
  region->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), nullptr);
  read_text_region_body(doc, *region, in.get());
  RecordFilePtr out = begun_memory_record_file();
  write_text_region_body(doc, *region, out.get());
  region->Release();
  return 0;
}
