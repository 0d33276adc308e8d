// The RTF reader over memory text and over a record file (where object groups carry archived
// regions): every input ends, each run consumes input, and a text region takes every run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "records/record_file.h"
#include "rtf/character_stream.h"
#include "rtf/rtf_reader.h"
#include "rtf/text_region_rtf.h"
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
  const int inserted = insert_rtf(region, 0, in);
  require(inserted == region.get_size());
  MemoryStream out;
  require(extract_rtf(region, 0, region.get_size(), out) == 1);

  RecordFilePtr file = begun_memory_record_file();
  if (file == nullptr) return 0;
  file->write(text, 1, size);
  file->close();
  file->position = 0;
  file->status = 0;
  TextRegion from_file;
  from_file.Attach(&doc);
  {
    TsryFileStream lines(file.get());
    require(insert_rtf(from_file, 0, lines) == from_file.get_size());
  }
  RecordFilePtr again = begun_memory_record_file();
  if (again == nullptr) return 0;
  TsryFileStream written(again.get());
  require(extract_rtf(from_file, 0, from_file.get_size(), written) == 1);
  return 0;
}
