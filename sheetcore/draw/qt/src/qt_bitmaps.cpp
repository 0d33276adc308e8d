// Bitmaps, copies between contexts, palettes, zoom and device mappings, pictures.
#include <cstring>
#include <utility>

#include "bitmaps/dibitmap.h"
#include "qt_device.h"
#include "qt_objects.h"
#include "qtdraw/qt_context.h"

namespace {

constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;
constexpr uint32_t DSTINVERT = 0x00550009;

// A 24-bit bitmap as an image (rows bottom first unless the height was negative).
QImage image_of(ts_dibitmap& bmp) {
  BITMAPINFOHEADER* h = bmp.LockBitmap();
  if (!h || h->biBitCount != 24 || h->biCompression != BI_RGB) {
    bmp.UnlockBitmap();
    return {};
  }
  const int w = static_cast<int>(bmp.Width()), rows = static_cast<int>(bmp.Height());
  const uint32_t stride = ts_dibitmap::row_size(bmp.Width(), 24);
  const uint8_t* bits = bmp.get_bitmap_bits();
  QImage img(w, rows, QImage::Format_RGB32);
  const bool top_down = h->biHeight < 0;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = bits + size_t(top_down ? y : rows - 1 - y) * stride;
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  bmp.UnlockBitmap();
  return img;
}

}  // namespace

int winGraphicsContext::draw_dibitmap(int32_t x, int32_t y, ts_dibitmap* bitmap) {
  if (!has_device() || !bitmap || !bitmap->IsValid()) return 0;
  const QImage img = image_of(*bitmap);
  if (img.isNull()) return 0;
  m_holder->painter->drawImage(QPointF(TranslateX(x), TranslateY(y)), img);
  return 1;
}

int winGraphicsContext::draw_picture(const shpRect& target, const uint8_t* rgbx, int32_t width, int32_t height) {
  if (!has_device() || rgbx == nullptr || width <= 0 || height <= 0 || target.width() <= 0 || target.height() <= 0)
    return 0;
  const QImage img(rgbx, width, height, width * 4, QImage::Format_RGBX8888);
  const shpRect d = Translate(target);
  QPainter& p = *m_holder->painter;
  // A picture made at the device's own size lands pixel for pixel; another is scaled smoothly.
  const bool hints = p.testRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(QRectF(d.left(), d.top(), d.width(), d.height()), img);
  p.setRenderHint(QPainter::SmoothPixmapTransform, hints);
  return 1;
}

double winGraphicsContext::device_scale() const {
  if (m_holder == nullptr) return 1.0;
  return m_holder->scale * m_holder->viewport_extent / m_holder->window_extent;
}

int winGraphicsContext::dspBitBlt(const shpPoint& dest, const shpPoint& extent, dspGraphicsContext* source,
                                  const ts_pal*, const shpPoint& src) {
  return copy_rect(dest.x, dest.y, dest.x + extent.x, dest.y + extent.y, source, src.x, src.y);
}

int winGraphicsContext::copy_rect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  dspGraphicsContext* source, int32_t sx, int32_t sy) {
  auto* from = source ? source->castToWin() : nullptr;
  if (!has_device() || !from || !from->m_holder || from->m_holder->kind != DeviceKind::image) return 0;
  const QImage& image = from->m_holder->image;
  const QRect rect(from->TranslateX(sx), from->TranslateY(sy), right - left, bottom - top);
  const QPointF to(TranslateX(left), TranslateY(top));
  // Drawn straight from another image when all of the part is in it; a copy fills what lies
  // outside with black, and keeps a part of this image from being overwritten as it is read.
  if (from->m_holder != m_holder && image.rect().contains(rect))
    m_holder->painter->drawImage(to, image, rect);
  else
    m_holder->painter->drawImage(to, image.copy(rect));
  return 1;
}

int winGraphicsContext::shift_rect(const shpRect& r, const shpPoint& offset) {
  if (!has_device() || m_holder->kind != DeviceKind::image) return 0;
  const shpRect d = Translate(r);
  const QImage part = m_holder->image.copy(QRect(d.left(), d.top(), d.width(), d.height()));
  m_holder->painter->drawImage(QPointF(d.left() + offset.x, d.top() + offset.y), part);
  return 1;
}

int winGraphicsContext::dspPatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  const QRect r(x, y, w, h);
  switch (rop) {
    case BLACKNESS: p.fillRect(r, Qt::black); return 1;
    case WHITENESS: p.fillRect(r, Qt::white); return 1;
    case DSTINVERT:
      if (m_holder->kind != DeviceKind::image) return 0;
      p.save();
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(r, Qt::white);
      p.restore();
      return 1;
    default: {
      uint8_t rgb[3] = {0, 0, 0};
      if (m_brush) m_brush->get_color(rgb);
      p.fillRect(r, QColor(rgb[0], rgb[1], rgb[2]));
      return 1;
    }
  }
}

tsDevBitmap* winGraphicsContext::dspSelectDevBitmap(tsDevBitmap* bitmap) {
  return std::exchange(m_bitmap, bitmap);
}

// There are no palette devices: selecting keeps the object for the caller and changes nothing.
tsPalette* winGraphicsContext::dspSelectPalette(tsPalette* palette, int) {
  return std::exchange(m_palette, palette);
}

shpRect winGraphicsContext::Prepare_for_zoom(int32_t numerator, int32_t denominator) {
  if (!m_holder || numerator <= 0 || denominator <= 0) return {1, 1, 1, 1};
  const shpRect saved(m_holder->window_extent, m_holder->window_extent, m_holder->viewport_extent,
                      m_holder->viewport_extent);
  m_holder->window_extent = denominator;
  m_holder->viewport_extent = numerator;
  m_holder->reset_transform();
  return saved;
}

int winGraphicsContext::UnPrepare_for_zoom(const shpRect& saved) {
  if (!m_holder || saved.left() <= 0 || saved.right() <= 0) return 0;
  m_holder->window_extent = saved.left();
  m_holder->viewport_extent = saved.right();
  m_holder->reset_transform();
  return 1;
}

// Device units: the painter draws in the printer's own pixels until unset.
shpRect winGraphicsContext::dspSetPrinterDeviceMode() {
  if (!has_device()) return {};
  ++m_device_mode;
  const QTransform t = m_holder->painter->transform();
  m_holder->painter->setTransform(QTransform());
  return {static_cast<int32_t>(t.m11() * 1000), static_cast<int32_t>(t.m22() * 1000), 0, 0};
}

int winGraphicsContext::dspUnsetPrinterDeviceMode(const shpRect& saved) {
  if (!has_device() || m_device_mode == 0) return 0;
  --m_device_mode;
  m_holder->painter->setTransform(QTransform::fromScale(saved.left() / 1000.0, saved.top() / 1000.0));
  return 1;
}


int winGraphicsContext::stretch_from(const winGraphicsContext* source, const shpRect& dest) {
  if (!has_device() || !source || !source->m_holder || source->m_holder->kind != DeviceKind::image) return 0;
  const shpRect d = Translate(dest);
  m_holder->painter->drawImage(QRectF(d.left(), d.top(), d.width(), d.height()), source->m_holder->image);
  return 1;
}
