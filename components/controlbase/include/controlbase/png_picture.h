// A PNG picture that an outside program drew for a control's face (a graph, a figure), decoded
// once into the canvas's pixel form and drawn scaled into the control's rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lwfc/control_interfaces.h"

// Rows from the top, four bytes a pixel: red, green, blue and an unused fourth.
struct LWPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgbx;
  bool empty() const { return rgbx.empty(); }
};

// The largest side and pixel count a picture may have.
inline constexpr int32_t kPictureSideLimit = 16384;
inline constexpr int64_t kPicturePixelLimit = int64_t{1} << 26;

// The picture of PNG bytes, transparent parts laid over white; empty for bytes that are not a
// whole PNG picture, or for one beyond the limits above.
LWPicture decode_png_picture(const uint8_t* data, size_t size);

// Draws `picture` over `bounds`; false when it is empty or the canvas shows no pictures.
bool draw_picture(ILWCanvas& canvas, const LWRect& bounds, const LWPicture& picture);
