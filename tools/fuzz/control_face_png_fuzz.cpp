// PNG bytes an outside program drew for a control's face: a picture decoded is within the
// limits and holds four bytes for each of its pixels; any other answer is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controlbase/png_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LWPicture p = decode_png_picture(data, size);
  if (p.empty()) {
    if (p.width != 0 || p.height != 0) std::abort();
    return 0;
  }
  if (p.width <= 0 || p.height <= 0 || p.width > kPictureSideLimit || p.height > kPictureSideLimit) std::abort();
  if (p.rgbx.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) std::abort();
  return 0;
}
