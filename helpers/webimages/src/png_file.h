// One PNG file written through libpng: palette or RGB rows, with the chunks the writer gives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace webimages {

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int bit_depth = 8;
  bool palette_type = false;       // palette, else RGB
  std::vector<uint8_t> palette;    // red, green, blue per entry
  std::vector<uint8_t*> rows;      // top row first
  bool bgr = false;                // RGB rows stored blue first
  int significant_green = 0;       // sBIT 5,5,5 or 5,6,5 when not 0
  int32_t x_pels_per_meter = 0;    // pHYs when both are not 0
  int32_t y_pels_per_meter = 0;
};

// 0, or 5 when libpng fails (its message on the debug output), 3 when it cannot start.
int write_png_file(FILE* file, const PngImage& image);

}  // namespace webimages
