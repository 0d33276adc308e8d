// PNG pictures over memory: a block the decoder gives is one ts_dibitmap accepts, of 1, 4, 8
// or 24 bits; any other answer leaves no block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block;
  const PngResult r = decode_png_block(data, size, block);
  if (r != png_ok) {
    if (!block.empty()) std::abort();
    return 0;
  }
  ts_dibitmap bitmap;
  if (!bitmap.attach(std::move(block))) std::abort();
  const uint16_t bits = bitmap.header().biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) std::abort();
  return 0;
}
