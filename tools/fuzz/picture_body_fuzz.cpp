// Bodies of picture regions from older worksheets: a size line and a binary image, or a size
// line and metafile bits. Any body gives a region or none; metafiles write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bitmaps/metafile.h"
#include "records/file_messages.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/picture_regions.h"

namespace {


RecordFilePtr file_with(const uint8_t* data, size_t size) {
  RecordFilePtr f(new_memory_record_file());
  if (!f || !begin_memory_record_file(f.get())) std::abort();
  f->write(data, 1, size);
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

void metafile_round_trip(MetafileRegion& region) {
  RecordFilePtr out(new_memory_record_file());
  if (!out || !begin_memory_record_file(out.get())) std::abort();
  if (region.write(out.get()) != 1) std::abort();
  out->close();
  RecordFilePtr in = file_with(out->block, out->length);
  char line[256];
  if (readrec(in.get(), line)) std::abort();
  const ts_metafile& m = *region.metafile();
  auto back = read_metafile_bits(in.get(), static_cast<long>(m.bits().size()), m.map_mode());
  if (!back || back->bits() != m.bits()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  RecordFilePtr in = file_with(data + 1, size - 1);
  if (data[0] & 1) {
    MetafileRegion region;
    if (region.read(in.get()) == 1) metafile_round_trip(region);
  } else {
    BitmapRegion region;
    if (region.read(in.get()) == 1 && region.empty_region()) std::abort();
  }
  return 0;
}
