#include "png_file.h"

#include <png.h>

#include "dib_view.h"

namespace webimages {
namespace {

void png_failed(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "web image writer: libpng: %s\n", message);
  png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Only plain data lives in this frame: libpng leaves it by longjmp on errors.
int write_with_recovery(png_structp png, png_infop info, FILE* file, const PngImage& image,
                        png_color* palette, int palette_size) {
  if (setjmp(png_jmpbuf(png))) return WRITE_LIBRARY_ERROR;
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, image.bit_depth,
               image.palette_type ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.significant_green) {
    png_color_8 bits{};
    bits.red = 5;
    bits.green = static_cast<png_byte>(image.significant_green);
    bits.blue = 5;
    png_set_sBIT(png, info, &bits);
  }
  if (image.x_pels_per_meter && image.y_pels_per_meter)
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.x_pels_per_meter),
                 static_cast<png_uint_32>(image.y_pels_per_meter), PNG_RESOLUTION_METER);
  if (image.palette_type) png_set_PLTE(png, info, palette, palette_size);
  png_write_info(png, info);
  if (image.bgr) png_set_bgr(png);
  png_write_image(png, const_cast<png_bytepp>(image.rows.data()));
  png_write_end(png, info);
  return WRITE_OK;
}

}  // namespace

int write_png_file(FILE* file, const PngImage& image) {
  std::vector<png_color> palette(image.palette.size() / 3);
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = {image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
  if (!png) return WRITE_NO_MEMORY;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return WRITE_NO_MEMORY;
  }
  const int rc = write_with_recovery(png, info, file, image, palette.data(),
                                     static_cast<int>(palette.size()));
  png_destroy_write_struct(&png, &info);
  return rc;
}

}  // namespace webimages
