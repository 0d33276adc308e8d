// A packed device-independent bitmap (header, colour table and pixel rows in one block) with
// its size and palette. The block is checked against its header when attached; the pixel
// members serve only checked 24-bit bitmaps while locked, and debug and sanitizer builds abort
// on any other use or a coordinate outside the bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dib/dib_types.h"
#include "sheetcore/geometry.h"

class ts_pal;

class ts_dibitmap {
 public:
  ts_dibitmap();
  ~ts_dibitmap();
  ts_dibitmap(const ts_dibitmap&) = delete;
  ts_dibitmap& operator=(const ts_dibitmap&) = delete;

  // Takes the block when its header, colour table and rows fit inside it; false (and nothing
  // taken) otherwise.
  bool attach(std::vector<uint8_t> block);
  // A new 24-bit bitmap of the size, every pixel zero.
  bool create24(uint32_t width, uint32_t height);

  BITMAPINFOHEADER* LockBitmap();
  void UnlockBitmap() { m_locked = nullptr; }
  uint8_t* get_color_table_pointer();
  uint8_t* get_bitmap_bits();

  // Column x of row y (rows stored from row 0). `color` is red | green << 8 | blue << 16.
  void SetPixel(uint32_t x, uint32_t y, uint32_t color);
  // blue | green << 8 | red << 16.
  uint32_t GetPixel(uint32_t x, uint32_t y) const;
  // red | green << 8 | blue << 16.
  uint32_t GetPixelRGBQ(uint32_t x, uint32_t y) const;

  void Width(uint32_t w) { m_width = w; }
  void Height(uint32_t h) { m_height = h; }
  uint32_t Width() const { return m_width; }
  uint32_t Height() const { return m_height; }
  shpPoint Extents() const { return {static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)}; }
  bool IsValid() const { return !m_block.empty(); }
  // The packed block: header, colour table and rows.
  const std::vector<uint8_t>& block() const { return m_block; }
  // Hands the block to the caller; the bitmap is empty afterwards.
  std::vector<uint8_t> DetachDIB();

  const BITMAPINFOHEADER& header() const { return m_header; }
  ts_pal* palette() const { return m_palette.get(); }
  void set_palette(std::unique_ptr<ts_pal> palette);
  // The row size in bytes: width x bytes per pixel, padded to a multiple of 4.
  static uint32_t row_size(uint32_t width, uint32_t bits_per_pixel);
  // Colour table entries of a header: biClrUsed, else 2^bits up to 8 bits, else none.
  static uint32_t color_table_entries(const BITMAPINFOHEADER& h);
  // The bytes between the header and the rows: the colour table, and the three masks of
  // BI_BITFIELDS before it.
  static uint32_t palette_size(const BITMAPINFOHEADER& h);

 private:
  size_t pixel_offset(uint32_t x, uint32_t y) const;

  std::unique_ptr<ts_pal> m_palette;
  BITMAPINFOHEADER m_header{};
  BITMAPINFOHEADER* m_locked = nullptr;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  std::vector<uint8_t> m_block;
  bool m_pixels_ok = false;  // checked 24-bit, uncompressed
};
