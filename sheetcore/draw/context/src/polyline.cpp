#include "draw/polyline.h"

#include <atomic>

#include "draw/graphics_context.h"

namespace {
std::atomic<bool> g_print_preview{false};
}  // namespace

bool print_preview_active() { return g_print_preview.load(); }
void set_print_preview_active(bool on) { g_print_preview.store(on); }

PolyLine::PolyLine(dspGraphicsContext* gc, tsPen* pen, bool pass_through)
    : m_pass_through(pass_through), m_printer(gc->dspIsPrinter() != 0), m_gc(gc), m_pen(pen) {}

void PolyLine::add_point(int32_t x, int32_t y) {
  const shpPoint p(x, y);
  if (m_count > 0 && m_points[m_count - 1] == p) return;
  if (m_count == BATCH) {
    const shpPoint last = m_points[BATCH - 1];
    flush();
    m_points[0] = last;
    m_count = 1;
  }
  m_points[m_count++] = p;
}

template <class Draw>
intptr_t PolyLine::draw_batch(Draw draw) {
  tsPen* previous = m_pen ? m_gc->dspSelectPen(m_pen) : nullptr;
  if (m_printer && !m_pass_through && !print_preview_active()) {
    const shpRect saved = m_gc->dspSetPrinterDeviceMode();
    draw();
    m_gc->dspUnsetPrinterDeviceMode(saved);
  } else {
    draw();
  }
  m_count = 0;
  return m_pen ? reinterpret_cast<intptr_t>(m_gc->dspSelectPen(previous)) : 0;
}

intptr_t PolyLine::flush() {
  if (m_count == 0) return 0;
  if (m_count == 1) m_points[m_count++] = m_points[0];
  return draw_batch([this] { m_gc->dspPolyline(m_points, m_count); });
}

intptr_t LineDDAPolyLine::flush() {
  if (m_count == 0) return 0;
  if (m_gc->IsMetafileGC()) return PolyLine::flush();
  return draw_batch([this] {
    m_gc->dspLineDDAPolyline(m_points, m_count, m_pass_through, &m_distance, &m_pen_down);
  });
}
