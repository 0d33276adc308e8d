// Pens, brushes, lines, shapes, styled lines, clipping, xor shapes and indicators.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "draw/polyline.h"
#include "qt_device.h"
#include "qt_objects.h"
#include "qtdraw/gdi_factories.h"
#include "qtdraw/qt_context.h"

namespace {

QPointF at(const shpPoint& p) { return QPointF(p.x, p.y); }

// The pixels Qt's drawLine covers with a solid pen one pixel wide, for an upright or level line
// on an image painted one to one: from the lower end up to the higher, that end left out, one
// pixel at least. Filled instead of stroked (the raster engine strokes them pixel by pixel);
// none for other lines.
std::optional<QRect> plain_line_pixels(const dc_holder& device, const tsPen* pen, const shpPoint& from,
                                       const shpPoint& to) {
  if (from.x != to.x && from.y != to.y) return std::nullopt;
  if (device.kind != DeviceKind::image || (pen != nullptr && (pen->style() != PEN_SOLID || pen->width() > 1)))
    return std::nullopt;
  const QPainter& p = *device.painter;
  if (!p.worldTransform().isIdentity() || p.compositionMode() != QPainter::CompositionMode_SourceOver ||
      p.testRenderHint(QPainter::Antialiasing))
    return std::nullopt;
  const auto length = [](int32_t a, int32_t b) {
    return static_cast<int>(std::clamp<int64_t>(std::llabs(int64_t{a} - b), 1, INT32_MAX));
  };
  return QRect(std::min(from.x, to.x), std::min(from.y, to.y), length(from.x, to.x), length(from.y, to.y));
}

}  // namespace

tsPen* winGraphicsContext::create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) {
  return new qtPen(style, width, color);
}

tsPen* winGraphicsContext::dspSelectPen(tsPen* pen) {
  if (pen == m_pen) return pen;
  if (pen && !dynamic_cast<qtPen*>(pen)) return nullptr;
  tsPen* previous = m_pen;
  m_pen = pen;
  return previous;
}

tsBrush* winGraphicsContext::dspSelectBrush(tsBrush* brush) {
  return std::exchange(m_brush, brush);
}

tsryRGBcolor winGraphicsContext::CurrentPenColor() { return m_pen ? m_pen->color() : tsryRGBcolor(0, 0, 0); }
int32_t winGraphicsContext::CurrentPenWeight() { return m_pen ? m_pen->width() : 1; }
int32_t winGraphicsContext::CurrentPenStyle() { return m_pen ? m_pen->style() : 0; }

void winGraphicsContext::apply_pen(bool with_pen) {
  QPainter& p = *m_holder->painter;
  p.setPen(with_pen ? qpen_of(m_pen) : QPen(Qt::NoPen));
}

void winGraphicsContext::apply_brush(bool with_brush) {
  QPainter& p = *m_holder->painter;
  if (!with_brush) {
    p.setBrush(Qt::NoBrush);
    return;
  }
  if (is_hollow_brush(m_brush)) {
    p.setBrush(Qt::NoBrush);
    return;
  }
  uint8_t rgb[3] = {0, 0, 0};
  if (m_brush) m_brush->get_color(rgb);
  p.setBrush(QColor(rgb[0], rgb[1], rgb[2]));
}

shpPoint winGraphicsContext::dspMoveTo(int32_t x, int32_t y) {
  const shpPoint previous = m_position;
  m_position = {TranslateX(x), TranslateY(y)};
  return {previous.x + m_window_origin.x, previous.y + m_window_origin.y};
}

shpPoint winGraphicsContext::dspLineTo(int32_t x, int32_t y) {
  if (!has_device()) return {0, 0};
  const shpPoint to(TranslateX(x), TranslateY(y));
  if (const std::optional<QRect> pixels = plain_line_pixels(*m_holder, m_pen, m_position, to)) {
    m_holder->painter->fillRect(*pixels, m_pen != nullptr ? qcolor_of(m_pen->color()) : QColor(Qt::black));
  } else {
    apply_pen();
    m_holder->painter->drawLine(at(m_position), at(to));
  }
  m_position = to;
  return {1, 0};
}

// Linux devices take 32-bit coordinates: the 16-bit forms are the plain ones.
shpPoint winGraphicsContext::dspMoveTo16(int32_t x, int32_t y) { return dspMoveTo(x, y); }
shpPoint winGraphicsContext::dspLineTo16(int32_t x, int32_t y) { return dspLineTo(x, y); }

int winGraphicsContext::dspPolyline(const shpPoint* points, int count) {
  if (!has_device() || count < 1) return 0;
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << QPointF(TranslateX(points[i].x), TranslateY(points[i].y));
  if (count == 1) poly << poly[0];
  QPainter& p = *m_holder->painter;
  QPen pen = qpen_of(m_pen);
  if (dspIsPrinter() && !dspIsZoomed() && m_pen)
    pen.setWidthF(std::max(1, to_printer_dx(m_pen->width())) / m_holder->scale);
  else if (dspIsPrinter())
    pen.setCosmetic(true);
  p.setPen(pen);
  p.drawPolyline(poly);
  return 1;
}

int winGraphicsContext::dspPolygon(const shpPoint* points, int count) {
  if (!has_device() || count < 1) return 0;
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << QPointF(TranslateX(points[i].x), TranslateY(points[i].y));
  apply_pen();
  apply_brush(true);
  m_holder->painter->drawPolygon(poly, Qt::WindingFill);
  return 1;
}

int winGraphicsContext::dspEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!has_device()) return 0;
  apply_pen();
  apply_brush(m_brush != nullptr);
  // The right and bottom edges are inside.
  m_holder->painter->drawEllipse(QRectF(TranslateX(left), TranslateY(top), right + 1 - left, bottom + 1 - top));
  return 1;
}

int winGraphicsContext::dspEllipse16(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return dspEllipse(left, top, right, bottom);
}

int winGraphicsContext::dspArc(const shpPoint* pts) {
  if (!has_device()) return 0;
  const QRectF box(QPointF(TranslateX(pts[0].x), TranslateY(pts[0].y)),
                   QPointF(TranslateX(pts[1].x), TranslateY(pts[1].y)));
  const QPointF c = box.center();
  auto angle = [&](const shpPoint& p) {
    return std::atan2(-(TranslateY(p.y) - c.y()), TranslateX(p.x) - c.x()) * 180.0 / M_PI;
  };
  const double start = angle(pts[2]);
  double span = angle(pts[3]) - start;
  if (span <= 0) span += 360;  // counter-clockwise from start to end
  apply_pen();
  m_holder->painter->drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
  return 1;
}

int winGraphicsContext::dspRectangle(const shpRect& r, const tsryRGBcolor& fill) {
  if (!has_device()) return 0;
  const shpRect d = Translate(r);
  m_holder->painter->fillRect(QRect(d.left() - 1, d.top() - 1, d.width() + 3, d.height() + 3), qcolor_of(fill));
  return 1;
}

int winGraphicsContext::dspSetPixel(int32_t x, int32_t y) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  const QColor c = qcolor_of(CurrentPenColor());
  if (!dspIsPrinter() || print_preview_active()) {
    p.fillRect(QRect(TranslateX(x), TranslateY(y), 1, 1), c);
    return 1;
  }
  // A fine printer: a plus sign of five device pixels.
  const int32_t dx = to_printer_dx(TranslateX(x)), dy = to_printer_dy(TranslateY(y));
  const shpRect saved = dspSetPrinterDeviceMode();
  for (const QPoint& o : {QPoint(-1, 0), QPoint(0, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
    p.fillRect(QRect(dx + o.x(), dy + o.y(), 1, 1), c);
  dspUnsetPrinterDeviceMode(saved);
  return 1;
}

int winGraphicsContext::dspLineDDAPolyline(const shpPoint* points, int count, int unscaled, double* distance,
                                           int32_t* pen_down) {
  if (!has_device() || count < 1) return 0;
  const int style = CurrentPenStyle();
  if (style == PEN_SOLID || style == PEN_NULL || style > PEN_DASHDOT) return dspPolyline(points, count);
  const int weight = CurrentPenWeight();
  const DdaPattern pattern = dda_pattern(style, weight);
  const bool scaled = dspIsPrinter() && !unscaled && !print_preview_active();
  const double unit = scaled ? std::max(1, to_printer_dx(1)) : 1.0;
  QPainter& p = *m_holder->painter;
  QPen pen(qcolor_of(CurrentPenColor()), std::max(1, scaled ? to_printer_dx(weight) : weight));
  pen.setCapStyle(Qt::FlatCap);
  if (scaled) pen.setWidthF(pen.widthF() / m_holder->scale);
  // Walk each segment in steps of the pattern, drawing the on-runs; the phase runs on.
  double d = *distance;
  for (int i = 0; i + 1 < count; ++i) {
    const double x0 = TranslateX(points[i].x), y0 = TranslateY(points[i].y);
    const double x1 = TranslateX(points[i + 1].x), y1 = TranslateY(points[i + 1].y);
    const double dx = x1 - x0, dy = y1 - y0;
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    if (steps == 0) continue;
    double step_length = 1.0;
    if (weight <= 1 && dx != 0 && dy != 0) {
      const double q = std::min(std::fabs(dx), std::fabs(dy)) / std::max(std::fabs(dx), std::fabs(dy));
      step_length = std::sqrt(1 + q * q);
    }
    step_length /= unit;
    QPolygonF run;
    p.setPen(pen);
    for (long s = 0; s < static_cast<long>(steps); ++s) {
      const QPointF pt(x0 + dx * s / steps, y0 + dy * s / steps);
      const long phase = static_cast<long>(d + (weight <= 1 ? 0.5 : 0.0));
      if (pattern.on_at(phase)) {
        run << pt;
      } else if (!run.isEmpty()) {
        run << pt;
        p.drawPolyline(run);
        run.clear();
      }
      d += step_length;
    }
    if (!run.isEmpty()) {
      run << QPointF(x1, y1);
      p.drawPolyline(run);
    }
  }
  *distance = d;
  *pen_down = pattern.on_at(static_cast<long>(d + (weight <= 1 ? 0.5 : 0.0)));
  return 1;
}

int winGraphicsContext::PtVisible(const shpPoint& pt) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  const QPointF d(TranslateX(pt.x), TranslateY(pt.y));
  return !p.hasClipping() || p.clipPath().contains(d);
}

int winGraphicsContext::RectVisible(const shpRect& r) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  const shpRect d = Translate(r);
  return !p.hasClipping() || p.clipPath().intersects(QRectF(d.left(), d.top(), d.width() + 1, d.height() + 1));
}

int winGraphicsContext::dClipRegion(int32_t top, int32_t left, int32_t bottom, int32_t right, int mode) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  p.save();
  ++m_clip_depth;
  const QRectF r(TranslateX(left), TranslateY(top), right - left, bottom - top);
  if (mode == 0) {
    p.setClipRect(r, Qt::IntersectClip);
  } else {
    QPainterPath ellipse;
    ellipse.addEllipse(r);
    p.setClipPath(ellipse, Qt::IntersectClip);
  }
  return 1;
}

int winGraphicsContext::dUnclipRegion(int) {
  if (!has_device() || m_clip_depth == 0) return 0;
  m_holder->painter->restore();
  --m_clip_depth;
  return 1;
}

int winGraphicsContext::dspIntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!has_device()) return 0;
  m_holder->painter->setClipRect(QRect(left, top, right - left, bottom - top), Qt::IntersectClip);
  return 2;
}

int winGraphicsContext::dspExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  QPainterPath all;
  all.addRect(p.hasClipping() ? p.clipBoundingRect() : QRectF(-1e6, -1e6, 2e6, 2e6));
  QPainterPath hole;
  hole.addRect(QRectF(left, top, right - left, bottom - top));
  p.setClipPath(all.subtracted(hole), Qt::IntersectClip);
  return 3;
}

int winGraphicsContext::dspGetClipRgn(dspCLIPREGIONval*& saved) {
  if (!saved) return 0;
  const bool clipped = has_device() && m_holder->painter->hasClipping();
  saved->state = clipped ? 2 : 5;
  return clipped ? 1 : 0;
}

int winGraphicsContext::dspSelectClipRgn(dspCLIPREGIONval* saved) {
  if (saved) saved->state = 3;
  return 1;
}

int winGraphicsContext::dspSelectClipRgn(tsRgn*) { return 0; }

int winGraphicsContext::xor_draw_shape(int32_t left, int32_t top, int32_t right, int32_t bottom, xorSHAPES shape) {
  // Xor feedback is for the screen: printed and recorded pages never get it.
  if (!has_device() || m_holder->kind != DeviceKind::image) return 0;
  QPainter& p = *m_holder->painter;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(Qt::white, 1, Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QPointF a(TranslateX(left), TranslateY(top)), b(TranslateX(right), TranslateY(bottom));
  switch (shape) {
    case XOR_ELLIPSE: p.drawEllipse(QRectF(a, b)); break;
    case XOR_RECTANGLE: p.drawPolyline(QPolygonF({a, QPointF(a.x(), b.y()), b, QPointF(b.x(), a.y()), a})); break;
    case XOR_LINE: p.drawLine(a, b); break;
  }
  p.restore();
  return 1;
}

int winGraphicsContext::execution_indicator(const shpRect& r, int on) {
  if (!has_device()) return 0;
  qtPen pen(PEN_SOLID, 0, on ? tsryRGBcolor(0, 255, 0) : m_bk_color);
  tsPen* previous = dspSelectPen(&pen);
  dspBox(r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1, 0);
  dspSelectPen(previous);
  return 1;
}

int winGraphicsContext::big_region_indicator(const shpRect& r) {
  if (!has_device() || r.width() <= 0 || r.height() <= 0) return 0;
  QPainter& p = *m_holder->painter;
  const QRect box(TranslateX(0), TranslateY(0), r.width(), r.height());
  p.fillRect(box, QBrush(QColor(0, 255, 255), Qt::DiagCrossPattern));
  p.setPen(QColor(0, 255, 255));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  return 1;
}

int winGraphicsContext::dspInvertRect(const shpRect& r) {
  if (!has_device() || m_holder->kind != DeviceKind::image) return 0;
  QPainter& p = *m_holder->painter;
  const shpRect d = Translate(r);
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.fillRect(QRect(d.left(), d.top(), d.width(), d.height()), Qt::white);
  p.restore();
  return 1;
}
