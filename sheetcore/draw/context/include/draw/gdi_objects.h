// The abstract drawing objects a context selects: fonts, pens, brushes, palettes, clip regions
// and device bitmaps. The window-system binding implements them; drawing code makes them through
// the binding's factories and deletes what it made after selecting the previous object back.
#pragma once

#include <cstdint>

#include "draw/gdi_records.h"
#include "sheetcore/colors.h"

class tsFont {
 public:
  virtual bool get_log_font(LOGFONT* out) const = 0;
  virtual ~tsFont() = default;
};

// Pen style codes.
enum PenStyle : int32_t {
  PEN_SOLID = 0, PEN_DASH = 1, PEN_DOT = 2, PEN_DASHDOT = 3, PEN_DASHDOTDOT = 4, PEN_NULL = 5,
};

class tsPen {
 public:
  virtual int32_t style() const = 0;
  virtual int32_t width() const = 0;
  virtual tsryRGBcolor color() const = 0;
  virtual ~tsPen() = default;
};

// A pen that holds its style, width and colour.
class ValuePen : public tsPen {
 public:
  ValuePen(int32_t style, int32_t width, const tsryRGBcolor& c) : m_style(style), m_width(width), m_color(c) {}
  int32_t style() const override { return m_style; }
  int32_t width() const override { return m_width; }
  tsryRGBcolor color() const override { return m_color; }

 private:
  int32_t m_style, m_width;
  tsryRGBcolor m_color;
};

class tsBrush {
 public:
  // Red, green, blue.
  virtual void get_color(uint8_t rgb[3]) const = 0;
  virtual ~tsBrush() = default;
};

class tsPalette {
 public:
  // Entries as red, green, blue triples; each answers the number of entries read or written.
  virtual int get_entries(unsigned start, unsigned count, unsigned char* rgb) const = 0;
  virtual int set_entries(int start, int count, const unsigned char* rgb, int flags) = 0;
  virtual int nearest_index(const tsryRGBcolor& c) const = 0;
  virtual int resize(int count) = 0;
  virtual int entry_count() const = 0;
  virtual ~tsPalette() = default;
};

class tsRgn {
 public:
  virtual ~tsRgn() = default;
};

class tsDevBitmap {
 public:
  virtual int set_bits(uint32_t byte_count, const void* bits) = 0;
  virtual int get_bits(uint32_t byte_count, void* buffer) const = 0;
  // Width, height and bits per pixel.
  virtual int get_object(int32_t* width, int32_t* height, int32_t* bits_per_pixel) const = 0;
  virtual ~tsDevBitmap() = default;
};
