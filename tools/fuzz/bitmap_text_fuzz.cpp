// The legacy text form of bitmaps: any body either gives no bitmap or one that writes and
// reads back to the same block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/dibitmap.h"
#include "records/file_messages.h"
#include "records/record_file.h"

namespace {

TSRY_FILE* file_with(const uint8_t* data, size_t size) {
  TSRY_FILE* f = new_memory_record_file();
  if (!f || !begin_memory_record_file(f)) std::abort();
  f->write(data, 1, size);
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

std::vector<uint8_t> bytes_of(ts_dibitmap& b) {
  BITMAPINFOHEADER* h = b.LockBitmap();
  const auto* start = reinterpret_cast<const uint8_t*>(h);
  const size_t size = 40 + ts_dibitmap::palette_size(*h) +
                      size_t{ts_dibitmap::row_size(h->biWidth, h->biBitCount)} * h->biHeight;
  std::vector<uint8_t> out(start, start + size);
  b.UnlockBitmap();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
    return true;
  }();
  (void)quiet;
  TSRY_FILE* in = file_with(data, size);
  auto bitmap = read_dibitmap_from_body(in, nullptr);
  free_record_file(in);
  if (!bitmap || (bitmap->header().biBitCount > 8 && bitmap->header().biBitCount != 24)) return 0;
  TSRY_FILE* out = new_memory_record_file();
  if (!out || !begin_memory_record_file(out)) std::abort();
  if (write_ts_bitmap_bits(*bitmap, out) != 1) std::abort();
  out->close();
  TSRY_FILE* again = file_with(out->block, out->length);
  free_record_file(out);
  auto back = read_dibitmap_from_body(again, nullptr);
  free_record_file(again);
  if (!back || bytes_of(*back) != bytes_of(*bitmap)) std::abort();
  return 0;
}
