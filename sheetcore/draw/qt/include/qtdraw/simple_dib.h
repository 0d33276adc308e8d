// The off-screen bitmap a picture is rendered into before it is copied to a device: an image
// of a size and colour depth with a context that draws on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/geometry.h"

class dspGraphicsContext;
class winGraphicsContext;
class ts_pal;

class CSimpleDIB {
 public:
  CSimpleDIB();
  virtual ~CSimpleDIB();
  CSimpleDIB(const CSimpleDIB&) = delete;
  CSimpleDIB& operator=(const CSimpleDIB&) = delete;

  // Releases what it holds and makes a section of the size; depth 0 takes the reference's
  // (24 bits for every context here). False for an empty size.
  bool render_metafile(int width, int height, int bits_per_pixel, dspGraphicsContext* reference);
  // The context drawing into the section (none before render_metafile).
  winGraphicsContext* context() const { return m_gc.get(); }
  int bits_per_pixel() const { return m_bits; }
  shpPoint size() const { return {m_width, m_height}; }
  // The palette's colours as the section's colour table (red, green, blue, 0).
  void set_colors_from_palette(const ts_pal& palette);
  const std::vector<uint32_t>& color_table() const { return m_colors; }
  // Copies the whole section stretched onto the rectangle of the device.
  bool draw(dspGraphicsContext* target, const shpRect& dest) const;

 private:
  std::unique_ptr<winGraphicsContext> m_gc;
  int m_width = 0;
  int m_height = 0;
  int m_bits = 0;
  std::vector<uint32_t> m_colors;
};
