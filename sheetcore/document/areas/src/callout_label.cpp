#include "sheetcore/callout_label.h"

#include <memory>

#include "draw/gdi_objects.h"
#include "draw/graphics_context.h"

void draw_callout_label(dspGraphicsContext* gc, const shpPoint& from, const shpPoint& label, const std::string& text,
                        const tsryRGBcolor& colour) {
  if (gc == nullptr) return;
  std::unique_ptr<tsPen> pen{gc->create_pen(PEN_SOLID, 1, colour)};
  if (pen) {
    tsPen* previous = gc->dspSelectPen(pen.get());
    gc->dspMoveTo(from.x, from.y);
    gc->dspLineTo(label.x, label.y);
    gc->dspSelectPen(previous);
  }
  gc->dspTextOut(label.x, label.y, text.c_str(), colour);
}
