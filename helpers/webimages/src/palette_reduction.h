// Colour reduction of RGB pictures to a palette of at most 256 colours (libimagequant).
#pragma once

#include <cstdint>
#include <vector>

namespace webimages {

struct ReducedImage {
  std::vector<uint8_t> palette;  // red, green, blue per entry
  std::vector<uint8_t> indices;  // one byte per pixel, rows top first
};

// `rows` are top first, 3 bytes per pixel in blue, green, red order. False when the library
// fails.
bool reduce_colors(const std::vector<uint8_t*>& rows, uint32_t width, ReducedImage& out);

}  // namespace webimages
