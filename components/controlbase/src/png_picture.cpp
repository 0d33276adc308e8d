#include "controlbase/png_picture.h"

#include <png.h>

namespace {

// libpng's simplified reader; freed when it goes.
struct PngReader {
  png_image image{};
  PngReader() { image.version = PNG_IMAGE_VERSION; }
  ~PngReader() { png_image_free(&image); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
};

}  // namespace

LWPicture decode_png_picture(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return {};
  PngReader png;
  if (!png_image_begin_read_from_memory(&png.image, data, size)) return {};
  const int64_t width = png.image.width, height = png.image.height;
  if (width <= 0 || height <= 0 || width > kPictureSideLimit || height > kPictureSideLimit ||
      width * height > kPicturePixelLimit)
    return {};
  png.image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png.image));
  const png_color white{255, 255, 255};
  if (!png_image_finish_read(&png.image, &white, rgb.data(), 0, nullptr)) return {};
  LWPicture picture;
  picture.width = static_cast<int32_t>(width);
  picture.height = static_cast<int32_t>(height);
  const auto pixels = static_cast<size_t>(width * height);
  picture.rgbx.resize(pixels * 4);
  for (size_t k = 0; k < pixels; ++k) {
    picture.rgbx[4 * k] = rgb[3 * k];
    picture.rgbx[4 * k + 1] = rgb[3 * k + 1];
    picture.rgbx[4 * k + 2] = rgb[3 * k + 2];
    picture.rgbx[4 * k + 3] = 255;
  }
  return picture;
}

bool draw_picture(ILWCanvas& canvas, const LWRect& bounds, const LWPicture& picture) {
  if (picture.empty() || bounds.width() <= 0 || bounds.height() <= 0) return false;
  return canvas.Picture(bounds, picture.rgbx.data(), picture.width, picture.height);
}
