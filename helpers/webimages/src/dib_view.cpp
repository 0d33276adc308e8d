#include "dib_view.h"

#include <cstring>

namespace webimages {
namespace {

constexpr int32_t kMaxSide = 1000000;

bool masks_are(const uint32_t* m, uint32_t r, uint32_t g, uint32_t b) {
  return m[0] == r && m[1] == g && m[2] == b;
}

}  // namespace

int read_dib(const uint8_t* data, size_t size, DibView& view) {
  view = DibView{};
  if (!data || size < 4) return WRITE_BAD_HEADER;
  uint32_t header_size = 0;
  std::memcpy(&header_size, data, 4);
  if (!(header_size == sizeof(BITMAPCOREHEADER) || header_size >= sizeof(BITMAPINFOHEADER)) ||
      header_size > size)
    return WRITE_BAD_HEADER;

  const bool core = header_size == sizeof(BITMAPCOREHEADER);
  int64_t height = 0;
  uint32_t colors_used = 0;
  uint32_t image_size = 0;
  if (core) {
    BITMAPCOREHEADER h;
    std::memcpy(&h, data, sizeof h);
    view.width = h.bcWidth;
    height = h.bcHeight;
    view.bits = h.bcBitCount;
  } else {
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    view.width = h.biWidth;
    height = h.biHeight;
    view.bits = h.biBitCount;
    view.compression = h.biCompression;
    view.x_pels_per_meter = h.biXPelsPerMeter;
    view.y_pels_per_meter = h.biYPelsPerMeter;
    colors_used = h.biClrUsed;
    image_size = h.biSizeImage;
  }
  view.top_down = height < 0;
  if (height < 0) height = -height;
  if (view.width < 1 || view.width > kMaxSide || height < 1 || height > kMaxSide)
    return WRITE_BAD_HEADER;
  view.height = static_cast<int32_t>(height);

  // Accepted compressions and depths.
  size_t offset = header_size;
  switch (view.compression) {
    case BI_RGB:
      switch (view.bits) {
        case 1: case 4: case 8: view.layout = PixelLayout::Indexed; break;
        case 16: view.layout = PixelLayout::Rgb555; break;
        case 24: view.layout = PixelLayout::Bgr24; break;
        case 32: view.layout = PixelLayout::Bgrx32; break;
        default: return WRITE_UNSUPPORTED;
      }
      break;
    case BI_RLE8:
    case BI_RLE4:
      if (view.bits != (view.compression == BI_RLE8 ? 8 : 4)) return WRITE_UNSUPPORTED;
      // Run-length bitmaps are stored bottom first only.
      if (view.top_down) return WRITE_BAD_HEADER;
      view.layout = PixelLayout::Indexed;
      break;
    case BI_BITFIELDS: {
      // The masks follow a 40-byte header, or stand inside a larger one.
      const size_t at = sizeof(BITMAPINFOHEADER);
      if (at + 12 > size) return WRITE_BAD_HEADER;
      uint32_t m[3];
      std::memcpy(m, data + at, sizeof m);
      if (header_size == sizeof(BITMAPINFOHEADER))
        offset += 12;
      else if (header_size < sizeof(BITMAPINFOHEADER) + 12)
        return WRITE_BAD_HEADER;
      if (view.bits == 16 && masks_are(m, 0x7C00, 0x03E0, 0x001F))
        view.layout = PixelLayout::Rgb555;
      else if (view.bits == 16 && masks_are(m, 0xF800, 0x07E0, 0x001F))
        view.layout = PixelLayout::Rgb565;
      else if (view.bits == 32 && masks_are(m, 0xFF0000, 0x00FF00, 0x0000FF))
        view.layout = PixelLayout::Bgrx32;
      else
        return WRITE_UNSUPPORTED;
      break;
    }
    default:
      return WRITE_UNSUPPORTED;
  }

  // The colour table of palette bitmaps.
  if (view.bits <= 8) {
    const uint32_t full = 1u << view.bits;
    const uint32_t count = colors_used ? colors_used : full;
    if (count > full) return WRITE_UNSUPPORTED;
    const size_t entry = core ? 3 : 4;
    if (offset + size_t{count} * entry > size) return WRITE_BAD_HEADER;
    view.colors.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = data + offset + i * entry;
      view.colors[i] = {e[0], e[1], e[2], 0};
    }
    offset += size_t{count} * entry;
  }

  view.stride = (static_cast<size_t>(view.bits) * view.width + 31) / 32 * 4;
  view.pixels = data + offset;
  view.pixel_bytes = size - offset;
  if (view.compression == BI_RLE4 || view.compression == BI_RLE8) {
    if (image_size != 0 && image_size < view.pixel_bytes) view.pixel_bytes = image_size;
    return WRITE_OK;
  }
  if (view.stride * static_cast<size_t>(view.height) > view.pixel_bytes) return WRITE_BAD_HEADER;
  return WRITE_OK;
}

}  // namespace webimages
