#include "sheetcore/callout_label.h"

#include <memory>

#include "draw/gdi_objects.h"
#include "draw/graphics_context.h"

CalloutShape callout_shape(const shpPoint& anchor, const shpPoint& label, int text_width, int char_width,
                           int char_height, int char_descent, bool thick_pen) {
  CalloutShape s;
  const int32_t left = thick_pen ? label.x - 1 : label.x;
  const int32_t top = label.y - char_height - 2;
  const int32_t right = label.x + text_width + 2 * char_width;
  const int32_t bottom = label.y;
  s.box[0] = {left, top};
  s.box[1] = {right, top};
  s.box[2] = {right, bottom};
  s.box[3] = {left, bottom};
  s.box[4] = {left, top};
  const bool beside = anchor.x < left || anchor.x > right;
  const int32_t from_y = beside ? (top + bottom) / 2 : top;
  if (beside) {
    s.leader[0] = {anchor.x > right ? right : left, from_y};
    s.leader[1] = {anchor.x, from_y};
    s.leader[2] = anchor;
    s.leader_points = 3;
  } else {
    s.leader[0] = {anchor.x, from_y};
    s.leader[1] = anchor;
    s.leader_points = 2;
  }
  s.text_at = {label.x + char_width, label.y - char_descent - 1};
  return s;
}

void draw_callout_label(dspGraphicsContext* gc, const shpPoint& anchor, const shpPoint& label, const std::string& text,
                        const tsryRGBcolor& colour) {
  if (gc == nullptr) return;
  tsFont* previous_font = gc->current_font();
  gc->dSetCurrentFont(static_cast<FontID>(0));
  const CalloutShape s = callout_shape(anchor, label, gc->CurrentTextWidth(text.c_str(), static_cast<int>(text.size())),
                                       gc->CharPixelsWide(), gc->CharPixelsHigh(), gc->CharPixelsDescent(), false);
  std::unique_ptr<tsPen> pen{gc->create_pen(PEN_SOLID, 0, colour)};
  tsPen* previous_pen = pen ? gc->dspSelectPen(pen.get()) : nullptr;
  const tsryRGBcolor previous_colour = gc->dspSetTextColor(colour);
  gc->dspPolyline(s.box, 5);
  gc->dspPolyline(s.leader, s.leader_points);
  const int previous_mode = gc->dspSetBkMode(BK_TRANSPARENT);
  gc->dspTextOut(s.text_at.x, s.text_at.y, text.c_str(), colour);
  gc->dspSetBkMode(previous_mode != 0 ? BK_TRANSPARENT : BK_OPAQUE);
  gc->dspSetTextColor(previous_colour);
  if (pen) gc->dspSelectPen(previous_pen);
  if (previous_font != nullptr) gc->dspSelectFont(previous_font);
}
