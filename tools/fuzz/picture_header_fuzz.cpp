// Picture header texts: padding stays inside its block and leaves four numbers when there is
// room; a metafile header printed and scanned again keeps its byte count and map mode; a
// picture format text gives a bitmap header of four numbers or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitmaps/picture_headers.h"
#include "records/block_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char block[kPictureHeaderBlock + 1];
  const size_t n = size < kPictureHeaderBlock ? size : kPictureHeaderBlock;
  std::memcpy(block, data, n);
  block[n < kPictureHeaderBlock ? n : kPictureHeaderBlock - 1] = 0;
  block[kPictureHeaderBlock] = 0x5A;
  pad_bitmap_header_fields(block, kPictureHeaderBlock);
  if (block[kPictureHeaderBlock] != 0x5A || strnlen(block, kPictureHeaderBlock) == kPictureHeaderBlock) std::abort();

  MetafileHeader m;
  const PictureGrid grid{8, 8};
  if (scan_metafile_header(block, grid, m) == 7) {
    char* text = nullptr;
    format_metafile_header(&text, grid, m);
    if (!text) return 0;
    MetafileHeader again;
    if (scan_metafile_header(text, grid, again) != 7 || again.count != m.count || again.map_mode != m.map_mode)
      std::abort();
    pool_free(text, kPictureHeaderBlock);
  }

  char* rewritten = nullptr;
  if (bitmap_header_from_format(block, grid, &rewritten)) {
    int h = 0, w = 0, border = 0;
    long count = 0;
    if (scan_picture_header(rewritten, &h, &w, &count, &border) != 4 || h < 0 || w < 0) std::abort();
  }
  if (rewritten) pool_free(rewritten, kPictureHeaderBlock);
  return 0;
}
