#include "web_image_writer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "dib_view.h"
#include "jpeg_file.h"
#include "palette_reduction.h"
#include "platform/atomic_file.h"
#include "png_file.h"
#include "rle_decode.h"

namespace webimages {
namespace {

// Decoded run-length pictures larger than this are refused rather than allocated.
constexpr size_t kMaxDecodedBytes = size_t{512} << 20;

// The stored row that shows as row y from the top.
const uint8_t* stored_row(const DibView& v, const uint8_t* pixels, uint32_t y) {
  const size_t index = v.top_down ? y : static_cast<size_t>(v.height) - 1 - y;
  return pixels + index * v.stride;
}

void jpeg_row(const void* context, uint32_t y, uint8_t* rgb) {
  const DibView& v = *static_cast<const DibView*>(context);
  const uint8_t* row = stored_row(v, v.pixels, y);
  for (int32_t x = 0; x < v.width; ++x, rgb += 3) {
    if (v.bits == 8) {
      static constexpr RGBQUAD kBlack{0, 0, 0, 0};
      const RGBQUAD& q = row[x] < v.colors.size() ? v.colors[row[x]] : kBlack;
      rgb[0] = q.rgbRed;
      rgb[1] = q.rgbGreen;
      rgb[2] = q.rgbBlue;
    } else {
      rgb[0] = row[3 * x + 2];
      rgb[1] = row[3 * x + 1];
      rgb[2] = row[3 * x];
    }
  }
}

uint16_t density(int32_t pels_per_meter) {
  return static_cast<uint16_t>(std::min(pels_per_meter / 100, 65535));
}

// 16- and 32-bit rows as 24-bit rows (blue, green, red), in stored order.
std::vector<uint8_t> to_bgr24(const DibView& v) {
  const size_t out_stride = size_t{3} * v.width;
  std::vector<uint8_t> out(out_stride * v.height);
  for (int32_t y = 0; y < v.height; ++y) {
    const uint8_t* in = v.pixels + y * v.stride;
    uint8_t* px = out.data() + y * out_stride;
    for (int32_t x = 0; x < v.width; ++x, px += 3) {
      if (v.bits == 32) {
        px[0] = in[4 * x];
        px[1] = in[4 * x + 1];
        px[2] = in[4 * x + 2];
        continue;
      }
      const unsigned p = in[2 * x] | in[2 * x + 1] << 8;
      if (v.layout == PixelLayout::Rgb565) {
        px[2] = static_cast<uint8_t>((p >> 11 & 0x1F) << 3);
        px[1] = static_cast<uint8_t>((p >> 5 & 0x3F) << 2);
      } else {
        px[2] = static_cast<uint8_t>((p >> 10 & 0x1F) << 3);
        px[1] = static_cast<uint8_t>((p >> 5 & 0x1F) << 3);
      }
      px[0] = static_cast<uint8_t>((p & 0x1F) << 3);
    }
  }
  return out;
}

// The highest palette index the rows use.
unsigned highest_index(const std::vector<uint8_t*>& rows, int32_t width, int bits) {
  unsigned high = 0;
  for (const uint8_t* row : rows)
    for (int32_t x = 0; x < width; ++x) {
      const int shift = 8 - bits - (x * bits) % 8;
      high = std::max<unsigned>(high, row[x * bits / 8] >> shift & ((1u << bits) - 1));
    }
  return high;
}

int write_png_image(const char* path, const PngImage& image) {
  ts::AtomicFile file(path);
  FILE* out = file.open();
  if (!out) return WRITE_CANNOT_OPEN;
  if (int rc = write_png_file(out, image); rc != WRITE_OK) return rc;
  return file.commit() ? WRITE_OK : WRITE_CANNOT_OPEN;
}

int write_png_checked(const char* path, const DibView& v, bool reduce) {
  PngImage image;
  image.width = static_cast<uint32_t>(v.width);
  image.height = static_cast<uint32_t>(v.height);
  image.x_pels_per_meter = v.x_pels_per_meter;
  image.y_pels_per_meter = v.y_pels_per_meter;

  std::vector<uint8_t> converted;
  const uint8_t* pixels = v.pixels;
  size_t stride = v.stride;
  if (v.compression == BI_RLE4 || v.compression == BI_RLE8) {
    if (v.stride * static_cast<size_t>(v.height) > kMaxDecodedBytes) return WRITE_NO_MEMORY;
    converted = decode_rle(v.pixels, v.pixel_bytes, v.bits, v.width, v.height, v.stride);
    pixels = converted.data();
  } else if (v.bits == 16 || v.bits == 32) {
    converted = to_bgr24(v);
    pixels = converted.data();
    stride = size_t{3} * v.width;
  }
  if (v.layout == PixelLayout::Rgb555) image.significant_green = 5;
  if (v.layout == PixelLayout::Rgb565) image.significant_green = 6;

  image.rows.resize(v.height);
  for (int32_t y = 0; y < v.height; ++y) {
    const size_t index = v.top_down ? y : static_cast<size_t>(v.height) - 1 - y;
    image.rows[y] = const_cast<uint8_t*>(pixels) + index * stride;
  }

  if (v.bits <= 8) {
    image.palette_type = true;
    image.bit_depth = v.bits;
    // Indices past a short colour table show black rather than make an invalid file.
    const size_t entries =
        std::max<size_t>(v.colors.size(), highest_index(image.rows, v.width, v.bits) + 1);
    image.palette.assign(entries * 3, 0);
    for (size_t i = 0; i < v.colors.size(); ++i) {
      image.palette[3 * i] = v.colors[i].rgbRed;
      image.palette[3 * i + 1] = v.colors[i].rgbGreen;
      image.palette[3 * i + 2] = v.colors[i].rgbBlue;
    }
    return write_png_image(path, image);
  }

  if (!reduce) {
    image.bgr = true;
    return write_png_image(path, image);
  }
  ReducedImage reduced;
  if (!reduce_colors(image.rows, image.width, reduced)) return WRITE_LIBRARY_ERROR;
  image.palette_type = true;
  image.bit_depth = 8;
  image.palette = std::move(reduced.palette);
  for (uint32_t y = 0; y < image.height; ++y)
    image.rows[y] = reduced.indices.data() + size_t{y} * image.width;
  return write_png_image(path, image);
}

}  // namespace

int jpeg_quality(int16_t quality_hint, int16_t prefer_quality) {
  if (quality_hint == 0) return prefer_quality ? 95 : 85;
  if (quality_hint == -1) return prefer_quality ? 80 : 65;
  return quality_hint;
}

int write_jpeg(const char* path, const uint8_t* data, size_t size, int quality) {
  if (!path) return -1;
  DibView v;
  if (read_dib(data, size, v) != WRITE_OK || v.compression != BI_RGB ||
      (v.bits != 8 && v.bits != 24))
    return -2;
  try {
    ts::AtomicFile file(path);
    FILE* out = file.open();
    if (!out) return -1;
    JpegImage image;
    image.width = static_cast<uint32_t>(v.width);
    image.height = static_cast<uint32_t>(v.height);
    image.quality = quality;
    if (v.x_pels_per_meter > 0 && v.y_pels_per_meter > 0) {
      image.x_density = density(v.x_pels_per_meter);
      image.y_density = density(v.y_pels_per_meter);
    }
    image.row = jpeg_row;
    image.context = &v;
    std::vector<uint8_t> row(size_t{3} * v.width);
    if (!write_jpeg_file(out, image, row.data())) return -3;
    return file.commit() ? 0 : -1;
  } catch (const std::bad_alloc&) {
    return -3;
  }
}

int write_png(const char* path, const uint8_t* data, size_t size, bool reduce) {
  if (!path || !data) return WRITE_BAD_REQUEST;
  DibView v;
  if (int rc = read_dib(data, size, v); rc != WRITE_OK) return rc;
  try {
    return write_png_checked(path, v, reduce);
  } catch (const std::bad_alloc&) {
    return WRITE_NO_MEMORY;
  }
}

}  // namespace webimages
