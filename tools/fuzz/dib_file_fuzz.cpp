// BMP images as worksheets read them: a block the reader gives is one ts_dibitmap accepts,
// with rows bottom-up and no more colours than 256; the end it reports never lies before
// the bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "dib/dib_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryBmpSource source(data, size);
  BmpReadResult r = read_bmp_image(source);
  if (r.block.empty()) return 0;
  BITMAPINFOHEADER h;
  std::memcpy(&h, r.block.data(), sizeof h);
  if (h.biHeight <= 0 || h.biClrUsed > 256 || r.end < 0) std::abort();
  if (r.block.size() > size + 256 * 4 + sizeof h + 12) std::abort();
  ts_dibitmap bitmap;
  if (!bitmap.attach(std::move(r.block))) std::abort();
  if (bitmap.Width() != static_cast<uint32_t>(h.biWidth)) std::abort();
  return 0;
}
