#include <png.h>

#include <cstring>
#include <vector>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/picture_loaders.h"
#include "dib/dib_types.h"

namespace {

constexpr png_uint_32 kSideLimit = 1u << 20;

struct MemoryInput {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void read_memory(png_structp png, png_bytep out, size_t count) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (count > in->size - in->pos) png_error(png, "Read Error");
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

void no_warning(png_structp, png_const_charp) {}
[[noreturn]] void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Two-bit pixels of a row spread to four bits, in place.
void widen_2_to_4(uint8_t* row, uint32_t width) {
  const size_t packed = (width + 3) / 4;
  std::vector<uint8_t> aside(row, row + packed);
  std::memset(row, 0, (width + 1) / 2);
  for (uint32_t j = 0; j < width; ++j) {
    const uint8_t v = (aside[j / 4] >> (6 - 2 * (j % 4))) & 3;
    row[j / 2] |= static_cast<uint8_t>(j % 2 ? v : v << 4);
  }
}

// Every call that can leave by the library's error jump; the buffers live in the caller's frame.
PngResult decode(png_structp png, png_infop info, MemoryInput& in, std::vector<uint8_t>& block,
                 std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return png_library_error;
  png_set_read_fn(png, &in, read_memory);
  png_set_user_limits(png, kSideLimit, kSideLimit);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &colour_type, &interlace, nullptr, nullptr);
  if (uint64_t{width} * height > kBmpPixelLimit) return png_no_memory;

  int depth = 0;
  uint32_t colours = 0;
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      depth = bit_depth > 8 ? 8 : bit_depth;
      colours = 1u << depth;
      break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      depth = 24;
      png_set_bgr(png);
      break;
    case PNG_COLOR_TYPE_PALETTE: {
      depth = bit_depth;
      png_colorp palette = nullptr;
      int count = 0;
      if (png_get_PLTE(png, info, &palette, &count) != PNG_INFO_PLTE || count <= 0 || count > 256)
        return png_library_error;
      colours = static_cast<uint32_t>(count);
      break;
    }
    default:
      return png_bad_colour_type;
  }
  if (depth == 2) depth = 4;

  png_uint_32 x_res = 0, y_res = 0;
  int unit = 0;
  if (png_get_valid(png, info, PNG_INFO_pHYs)) png_get_pHYs(png, info, &x_res, &y_res, &unit);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const uint64_t stride = (uint64_t{static_cast<uint32_t>(depth)} * width + 31) / 32 * 4;
  // libpng writes rows at the image's own depth; a 2-bit row needs room for its 4-bit form.
  if (png_get_rowbytes(png, info) > stride) return png_library_error;
  block.assign(sizeof(BITMAPINFOHEADER) + colours * 4 + stride * height, 0);
  uint8_t* table = block.data() + sizeof(BITMAPINFOHEADER);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (uint32_t i = 0; i < colours; ++i)
      table[4 * i] = palette[i].blue, table[4 * i + 1] = palette[i].green, table[4 * i + 2] = palette[i].red;
  } else if (colours) {
    for (uint32_t i = 0; i < colours; ++i) std::memset(table + 4 * i, static_cast<int>(255 * i / (colours - 1)), 3);
  }
  uint8_t* pixels = table + colours * 4;
  rows.resize(height);
  for (png_uint_32 j = 0; j < height; ++j) rows[j] = pixels + (height - 1 - j) * stride;
  png_read_image(png, rows.data());
  if (bit_depth == 2)
    for (png_bytep row : rows) widen_2_to_4(row, width);
  png_read_end(png, nullptr);

  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = static_cast<int32_t>(width);
  h.biHeight = static_cast<int32_t>(height);
  h.biPlanes = 1;
  h.biBitCount = static_cast<uint16_t>(depth);
  h.biSizeImage = static_cast<uint32_t>(stride * height);
  if (unit == PNG_RESOLUTION_METER && x_res <= INT32_MAX && y_res <= INT32_MAX) {
    h.biXPelsPerMeter = static_cast<int32_t>(x_res);
    h.biYPelsPerMeter = static_cast<int32_t>(y_res);
  }
  h.biClrUsed = colours;
  std::memcpy(block.data(), &h, sizeof h);
  return png_ok;
}

}  // namespace

PngResult decode_png_block(const uint8_t* data, size_t size, std::vector<uint8_t>& block) {
  block.clear();
  static const uint8_t kNothing = 0;
  if (!data && size) return png_no_source;
  if (!data) data = &kNothing;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, no_warning);
  if (!png) return png_no_memory;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return png_no_memory;
  }
  MemoryInput in{data, size, 0};
  std::vector<png_bytep> rows;
  const PngResult r = decode(png, info, in, block, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (r != png_ok) block.clear();
  return r;
}
