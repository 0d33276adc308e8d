// Drawing a text region through the graphics context, in the region's own coordinates: its
// lines, bullets and numbers, embedded regions, caret and editing box.
#pragma once

#include <cstdint>

#include "textdata/text_points.h"
#include "textdata/wrap_map.h"

class TextRegion;
class dspGraphicsContext;

namespace textlayout {

// The lines, the caret, the editing box and the spelling check's word.
int show(TextRegion& region, dspGraphicsContext* gc);
// Every line, then the bullet of an empty last paragraph; the drawn size becomes the laid-out.
int draw_lines(TextRegion& region, dspGraphicsContext* gc);
// One line whose top-left is (x, y).
int draw_line(TextRegion& region, dspGraphicsContext* gc, const WrapData& line, int x, int y);
// The line's characters and embedded regions from x, and its paragraph's bullet.
int draw_block(TextRegion& region, dspGraphicsContext* gc, const WrapData& line, int x, int y);
// A bullet or number of kind `kind` at x; `baseline` is below y.
int draw_bullet(TextRegion& region, dspGraphicsContext* gc, int kind, int x, int y, int baseline, int32_t position);
// The bullet of the empty paragraph after a final CR.
int draw_last_line_bullet(TextRegion& region, dspGraphicsContext* gc, int x, int y);
// Where the caret stands: the selection's moving end.
InsertPoint caret_point(TextRegion& region);
// The caret as a red line while the region is edited (not on paper, not while the mouse
// selects).
int show_cursor(TextRegion& region, dspGraphicsContext* gc);
int show_box(TextRegion& region, dspGraphicsContext* gc);
// The selected range inverted, line by line, while the spelling check shows its word in a
// region that is not being edited (not on paper); 1 when something was drawn.
int show_spell_selection(TextRegion& region, dspGraphicsContext* gc);

}  // namespace textlayout
