// The RTF reader over memory text: every input ends, each run consumes input, and a text
// region takes every run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "rtf/character_stream.h"
#include "rtf/rtf_reader.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* text = reinterpret_cast<const char*>(data);
  docDocument doc(false);
  {
    MemoryStream in(text, static_cast<long>(size));
    RTFReader reader(in, doc.guiservice());
    RTFRun run;
    size_t runs = 0;
    size_t characters = 0;
    while (reader.next_run(run)) {
      require(run.region == nullptr);  // memory text carries no regions
      require(run.count == static_cast<int>(run.text.size()));
      require(run.style < static_cast<int>(reader.styles().size()));
      characters += run.text.size();
      require(++runs <= size + 1);
    }
    require(characters <= size);
  }
  TextRegion region;
  region.Attach(&doc);
  MemoryStream in(text, static_cast<long>(size));
  const int inserted = region.insert_rtf(0, in);
  require(inserted == region.get_size());
  MemoryStream out;
  require(region.extract_rtf(0, region.get_size(), out) == 1);
  return 0;
}
