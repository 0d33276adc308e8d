// One JPEG file written through libjpeg from RGB rows handed over top first.
#pragma once

#include <cstdint>
#include <cstdio>

namespace webimages {

struct JpegImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int quality = 75;
  // Dots per centimetre when both are not 0.
  uint16_t x_density = 0;
  uint16_t y_density = 0;
  // Fills one row of 3 * width bytes (red, green, blue) for row y from the top; must not throw.
  void (*row)(const void* context, uint32_t y, uint8_t* rgb) = nullptr;
  const void* context = nullptr;
};

// True when the file was written; a libjpeg error (its message on the debug output) gives false.
bool write_jpeg_file(FILE* file, const JpegImage& image, uint8_t* row_buffer);

}  // namespace webimages
