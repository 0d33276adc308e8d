// A packed device-independent bitmap checked against its block: header, colour table, masks
// and rows all lie inside it before anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dib/dib_types.h"

namespace webimages {

// Results of the writers (the PNG writer's numbering; JPEG maps its own).
enum WriteResult : int {
  WRITE_OK = 0,
  WRITE_BAD_REQUEST = 2,
  WRITE_NO_MEMORY = 3,
  WRITE_UNSUPPORTED = 4,
  WRITE_LIBRARY_ERROR = 5,
  WRITE_BAD_HEADER = 6,
  WRITE_CANNOT_OPEN = 9,
};

enum class PixelLayout { Indexed, Rgb555, Rgb565, Bgr24, Bgrx32 };

struct DibView {
  int32_t width = 0;
  int32_t height = 0;  // rows, positive
  bool top_down = false;
  int bits = 0;
  uint32_t compression = BI_RGB;
  PixelLayout layout = PixelLayout::Indexed;
  std::vector<RGBQUAD> colors;  // the colour table, read from 3- or 4-byte entries
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  const uint8_t* pixels = nullptr;
  size_t pixel_bytes = 0;  // bytes from `pixels` to the end of the block (or the image size)
  size_t stride = 0;       // bytes per uncompressed row
};

// Reads and checks the bitmap: WRITE_OK, WRITE_BAD_HEADER (header, sizes, a block too short
// for what the header says) or WRITE_UNSUPPORTED (compression and depth).
int read_dib(const uint8_t* data, size_t size, DibView& view);

}  // namespace webimages
