// Run-length bitmaps (4 and 8 bits) decoded into uncompressed rows of the same depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace webimages {

// Decodes `length` bytes of run-length data into `height` rows of `stride` bytes, stored
// bottom first like the bitmap. Runs never read past the data nor write past a row or the
// last row; pixels the data does not set stay index 0. The end-of-bitmap mark, or the end of
// the data, ends the decoding.
std::vector<uint8_t> decode_rle(const uint8_t* data, size_t length, int bits, int32_t width,
                                int32_t height, size_t stride);

}  // namespace webimages
