#include "rle_decode.h"

namespace webimages {

std::vector<uint8_t> decode_rle(const uint8_t* data, size_t length, int bits, int32_t width,
                                int32_t height, size_t stride) {
  std::vector<uint8_t> rows(stride * static_cast<size_t>(height));
  int64_t x = 0, y = 0;
  auto put = [&](uint8_t index) {
    if (x < width && y < height) {
      uint8_t* row = rows.data() + static_cast<size_t>(y) * stride;
      if (bits == 8) {
        row[x] = index;
      } else {
        uint8_t& byte = row[x / 2];
        byte = x % 2 ? (byte & 0xF0) | (index & 0x0F) : (byte & 0x0F) | (index << 4);
      }
    }
    ++x;
  };
  size_t at = 0;
  while (at + 1 < length && y < height) {
    const uint8_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        put(bits == 8 ? value : (i % 2 ? value & 0x0F : value >> 4));
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return rows;
      case 2:  // delta
        if (at + 1 >= length) return rows;
        x += data[at];
        y += data[at + 1];
        at += 2;
        break;
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        const size_t bytes = bits == 8 ? value : (value + 1u) / 2;
        if (at + bytes > length) return rows;
        for (int i = 0; i < value; ++i)
          put(bits == 8 ? data[at + i] : (i % 2 ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4));
        at += bytes + (bytes & 1);
        break;
      }
    }
  }
  return rows;
}

}  // namespace webimages
