// Pictures held as Windows metafile bytes (pasted, read from worksheets) or recorded by the
// worksheet itself as SVG, with their size and the palette their records select.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/geometry.h"

class ts_pal;

class tsry_metafile {
 public:
  virtual ~tsry_metafile() = default;
  virtual void set_width(int32_t w) = 0;
  virtual int32_t width() const = 0;
  virtual void set_height(int32_t h) = 0;
  virtual int32_t height() const = 0;
  virtual int32_t map_mode() const = 0;
};

class ts_metafile : public tsry_metafile {
 public:
  enum class Kind { empty, wmf, svg };

  ts_metafile();
  ~ts_metafile() override;
  ts_metafile(const ts_metafile&) = delete;
  ts_metafile& operator=(const ts_metafile&) = delete;

  // A recording of the rectangle's size in screen pixels: width and height in HIMETRIC, map
  // mode anisotropic. The drawing goes to an SVG context made for it (the Qt binding's
  // create_metafile_gc); close_recording keeps the SVG text.
  static std::unique_ptr<ts_metafile> metafile_for_rect(const shpRect& r);
  void close_recording(std::string svg_text);
  // Windows metafile bytes (with or without the placeable header) and their map mode.
  static std::unique_ptr<ts_metafile> from_wmf_bits(std::vector<uint8_t> bits, int32_t map_mode);

  void set_width(int32_t w) override { m_width = w; }
  int32_t width() const override { return m_width; }
  void set_height(int32_t h) override { m_height = h; }
  int32_t height() const override { return m_height; }
  int32_t map_mode() const override { return m_map_mode; }
  Kind kind() const { return m_kind; }
  const std::vector<uint8_t>& bits() const { return m_bits; }
  const std::string& svg() const { return m_svg; }
  // Recording: the size in screen pixels.
  shpPoint pixel_size() const { return m_pixels; }

  // Two lower-case hexadecimal digits per byte, high digit first.
  std::string bits_as_hex() const;
  // Width and height taken as screen pixels, in HIMETRIC.
  int32_t himetric_width() const;
  int32_t himetric_height() const;
  // The palette the records select first; null when they select none. Gathered once.
  ts_pal* palette();

 private:
  Kind m_kind = Kind::empty;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_map_mode = 8;
  shpPoint m_pixels;
  std::vector<uint8_t> m_bits;
  std::string m_svg;
  std::unique_ptr<ts_pal> m_palette;
  bool m_gathered = false;
};

// The palette of the first palette-selection record of Windows metafile bytes (every size and
// index checked against the bytes); null when there is none or the bytes are malformed.
std::unique_ptr<ts_pal> gather_wmf_palette(const uint8_t* bytes, size_t size);
