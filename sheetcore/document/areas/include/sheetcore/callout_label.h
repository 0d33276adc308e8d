// A label in a box with a leader line pointing at the place it talks about.
#pragma once

#include <string>

#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"

class dspGraphicsContext;

// The lines of a label whose box begins at `label` (left edge, baseline) for a text of
// `text_width` in a font of the given cell: the box as a closed polyline, and the leader to
// `anchor`: straight from the box's top when the anchor lies above or below the box, else from
// the box's side at mid-height across to the anchor's x, then to the anchor.
struct CalloutShape {
  shpPoint box[5];
  shpPoint leader[3];
  int leader_points = 2;
  shpPoint text_at;  // where the text is drawn (left edge, baseline)
};
CalloutShape callout_shape(const shpPoint& anchor, const shpPoint& label, int text_width, int char_width,
                           int char_height, int char_descent, bool thick_pen);

// Draws the label in `colour`: its box, its leader to `anchor` and the text in font 0 on a
// transparent background; the context's pen, font, text colour and background mode are put
// back.
void draw_callout_label(dspGraphicsContext* gc, const shpPoint& anchor, const shpPoint& label, const std::string& text,
                        const tsryRGBcolor& colour);
