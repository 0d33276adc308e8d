// The two writers behind CWriteBitmap: a checked bitmap block to a JPEG or PNG file, written
// under a temporary name and renamed over the target only when complete.
#pragma once

#include <cstddef>
#include <cstdint>

namespace webimages {

// 0; -1 the file cannot be made; -2 the bitmap is unsupported or does not fit its block
// (8 and 24 bits, uncompressed); -3 libjpeg failed.
int write_jpeg(const char* path, const uint8_t* data, size_t size, int quality);

// A WriteResult: 0, or 2 to 9 (dib_view.h). With `reduce`, pictures of more than 8 bits are
// reduced to a palette of at most 256 colours before they are written.
int write_png(const char* path, const uint8_t* data, size_t size, bool reduce);

// The JPEG quality for hint 0 (quality) and hint 1 (prefer quality).
int jpeg_quality(int16_t quality_hint, int16_t prefer_quality);

}  // namespace webimages
