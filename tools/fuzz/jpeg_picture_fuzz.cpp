// JPEG pictures over memory: the decoder always returns, and a block it gives is one
// ts_dibitmap accepts, of 8 or 24 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block = decode_jpeg_block(data, size);
  if (block.empty()) return 0;
  ts_dibitmap bitmap;
  if (!bitmap.attach(std::move(block))) std::abort();
  const uint16_t bits = bitmap.header().biBitCount;
  if (bits != 8 && bits != 24) std::abort();
  return 0;
}
