#include "qtdraw/simple_dib.h"

#include "display/palettes.h"
#include "qt_device.h"
#include "qtdraw/qt_context.h"

CSimpleDIB::CSimpleDIB() = default;
CSimpleDIB::~CSimpleDIB() = default;

bool CSimpleDIB::render_metafile(int width, int height, int bits_per_pixel, dspGraphicsContext*) {
  m_gc.reset();
  m_colors.clear();
  m_width = m_height = m_bits = 0;
  if (width <= 0 || height <= 0) return false;
  m_gc.reset(winGraphicsContext::create_image_gc(width, height));
  if (!m_gc) return false;
  m_width = width;
  m_height = height;
  m_bits = bits_per_pixel ? bits_per_pixel : 24;
  return true;
}

void CSimpleDIB::set_colors_from_palette(const ts_pal& palette) {
  m_colors.clear();
  for (const PALETTEENTRY& e : palette.entries())
    m_colors.push_back(e.peRed | (e.peGreen << 8) | (static_cast<uint32_t>(e.peBlue) << 16));
}

bool CSimpleDIB::draw(dspGraphicsContext* target, const shpRect& dest) const {
  winGraphicsContext* to = target ? target->castToWin() : nullptr;
  if (!m_gc || !to) return false;
  return to->stretch_from(m_gc.get(), dest) != 0;
}
