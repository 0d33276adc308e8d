// The parts of a packed bitmap the recorder reads, by the colour-count rule.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dib/dib_types.h"

namespace animation {

// Palette entries of a bitmap header: for a core header by its bit count; otherwise the
// header's colour count when not 0, else by its bit count; 1, 4 and 8 bits give 2, 16 and 256,
// any other bit count 0.
uint32_t color_count(const BITMAPINFOHEADER& header);

struct PackedDib {
  BITMAPINFOHEADER header;  // as recorded: 40 bytes, height positive, colour count and size set
  const RGBQUAD* colors = nullptr;
  uint32_t color_entries = 0;
  const uint8_t* bits = nullptr;
  size_t stride = 0;
  uint32_t frame_bytes = 0;
  bool top_down = false;
};

// Checks the header (uncompressed 1, 4, 8, 16, 24 or 32 bits, one plane, a sane size) and
// locates its table and rows; false when the recorder does not take it.
bool read_packed_dib(const BITMAPINFOHEADER* header, PackedDib& out);

// The bytes read_packed_dib and the recorder read at `header`; 0 when refused.
size_t packed_dib_bytes(const BITMAPINFOHEADER* header);

}  // namespace animation
