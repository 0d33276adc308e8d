#include "bitmaps/dibitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/palettes.h"

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define TS_DIB_CHECK(cond, what)                                             \
  do {                                                                       \
    if (!(cond)) {                                                           \
      std::fprintf(stderr, "ts_dibitmap: %s\n", what);                       \
      std::abort();                                                          \
    }                                                                        \
  } while (0)
#else
#define TS_DIB_CHECK(cond, what) ((void)0)
#endif

ts_dibitmap::ts_dibitmap() = default;
ts_dibitmap::~ts_dibitmap() = default;

uint32_t ts_dibitmap::row_size(uint32_t width, uint32_t bits_per_pixel) {
  const uint64_t bits = static_cast<uint64_t>(width) * bits_per_pixel;
  return static_cast<uint32_t>(((bits + 31) / 32) * 4);
}

uint32_t ts_dibitmap::color_table_entries(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed) return h.biClrUsed;
  return h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
}

uint32_t ts_dibitmap::palette_size(const BITMAPINFOHEADER& h) {
  return color_table_entries(h) * sizeof(RGBQUAD) + (h.biCompression == BI_BITFIELDS ? 12 : 0);
}

bool ts_dibitmap::attach(std::vector<uint8_t> block) {
  if (block.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, block.data(), sizeof h);
  if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1)
    return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (h.biClrUsed > 256) return false;
  const uint64_t rows = static_cast<uint64_t>(h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight);
  const uint64_t table = palette_size(h);
  const uint64_t pixels = uint64_t{row_size(static_cast<uint32_t>(h.biWidth), h.biBitCount)} * rows;
  const bool compressed = h.biCompression != BI_RGB;
  if (sizeof h + table + (compressed ? 0 : pixels) > block.size()) return false;
  m_header = h;
  m_width = static_cast<uint32_t>(h.biWidth);
  m_height = static_cast<uint32_t>(rows);
  m_block = std::move(block);
  m_locked = nullptr;
  m_pixels_ok = h.biBitCount == 24 && !compressed;
  return true;
}

bool ts_dibitmap::create24(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  const uint64_t size = sizeof(BITMAPINFOHEADER) + uint64_t{row_size(width, 24)} * height;
  if (size > (uint64_t{1} << 31)) return false;
  std::vector<uint8_t> block(static_cast<size_t>(size), 0);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = static_cast<int32_t>(width);
  h.biHeight = static_cast<int32_t>(height);
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biSizeImage = static_cast<uint32_t>(size - sizeof h);
  std::memcpy(block.data(), &h, sizeof h);
  return attach(std::move(block));
}

BITMAPINFOHEADER* ts_dibitmap::LockBitmap() {
  m_locked = m_block.empty() ? nullptr : reinterpret_cast<BITMAPINFOHEADER*>(m_block.data());
  return m_locked;
}

uint8_t* ts_dibitmap::get_color_table_pointer() {
  return m_locked ? reinterpret_cast<uint8_t*>(m_locked) + sizeof(BITMAPINFOHEADER) : nullptr;
}

uint8_t* ts_dibitmap::get_bitmap_bits() {
  uint8_t* table = get_color_table_pointer();
  return table ? table + palette_size(m_header) : nullptr;
}

size_t ts_dibitmap::pixel_offset(uint32_t x, uint32_t y) const {
  TS_DIB_CHECK(m_locked != nullptr, "pixel access while not locked");
  TS_DIB_CHECK(m_pixels_ok, "pixel access needs a checked 24-bit bitmap");
  TS_DIB_CHECK(x < m_width && y < m_height, "pixel outside the bitmap");
  return sizeof(BITMAPINFOHEADER) + palette_size(m_header) +
         size_t{y} * row_size(m_width, 24) + size_t{x} * 3;
}

void ts_dibitmap::SetPixel(uint32_t x, uint32_t y, uint32_t color) {
  uint8_t* p = m_block.data() + pixel_offset(x, y);
  p[0] = static_cast<uint8_t>(color >> 16);
  p[1] = static_cast<uint8_t>(color >> 8);
  p[2] = static_cast<uint8_t>(color);
}

uint32_t ts_dibitmap::GetPixel(uint32_t x, uint32_t y) const {
  const uint8_t* p = m_block.data() + pixel_offset(x, y);
  return p[0] | (p[1] << 8) | (uint32_t{p[2]} << 16);
}

uint32_t ts_dibitmap::GetPixelRGBQ(uint32_t x, uint32_t y) const {
  const uint8_t* p = m_block.data() + pixel_offset(x, y);
  return p[2] | (p[1] << 8) | (uint32_t{p[0]} << 16);
}

std::vector<uint8_t> ts_dibitmap::DetachDIB() {
  m_locked = nullptr;
  m_pixels_ok = false;
  return std::move(m_block);
}

void ts_dibitmap::set_palette(std::unique_ptr<ts_pal> palette) { m_palette = std::move(palette); }
