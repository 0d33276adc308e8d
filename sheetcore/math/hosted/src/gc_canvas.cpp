#include "gc_canvas.h"

#include <memory>

#include "draw/gdi_objects.h"
#include "draw/graphics_context.h"

void GcCanvas::FillRect(const LWRect& r, uint32_t colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  gc_.dspRectangle(shpRect(r.left, r.top, r.right, r.bottom), tsryRGBcolor(colour));
}

void GcCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  std::unique_ptr<tsPen> pen(gc_.create_pen(0, 1, tsryRGBcolor(colour)));
  tsPen* previous = gc_.dspSelectPen(pen.get());
  gc_.dspLine(x0, y0, x1, y1);
  gc_.dspSelectPen(previous);
}

void GcCanvas::FrameRect(const LWRect& r, uint32_t colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  std::unique_ptr<tsPen> pen(gc_.create_pen(0, 1, tsryRGBcolor(colour)));
  tsPen* previous = gc_.dspSelectPen(pen.get());
  const int32_t right = r.right - 1, bottom = r.bottom - 1;
  gc_.dspLine(r.left, r.top, right, r.top);
  gc_.dspLine(right, r.top, right, bottom);
  gc_.dspLine(right, bottom, r.left, bottom);
  gc_.dspLine(r.left, bottom, r.left, r.top);
  gc_.dspSelectPen(previous);
}

void GcCanvas::Text(int32_t x, int32_t y, const char* text, uint32_t colour) {
  if (text == nullptr || *text == '\0') return;
  gc_.dspTextOut(x, y, text, tsryRGBcolor(colour));
}
