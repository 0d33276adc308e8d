// The bytes of an uncompressed bitmap file: 8 bits with a 256-entry palette, or 24 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fileexchange {

class BmpEncoder {
 public:
  // bits 8 or 24; the palette (red, green, blue per entry) only for 8 bits.
  BmpEncoder(int bits, int height, int width, const std::vector<uint8_t>& palette = {});
  // The next row from the bottom up: width palette indices, or red, green, blue per pixel.
  void write_row(const uint8_t* row);
  // The finished file.
  const std::string& bytes() const { return bytes_; }

 private:
  int bits_, width_;
  std::string bytes_;
};

}  // namespace fileexchange
