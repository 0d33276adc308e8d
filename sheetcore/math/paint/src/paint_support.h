// What the painters share: glyph measures, the alternative-display rule, the equation colour,
// one-character drawing, node boxes of possibly missing operands.
#pragma once

#include <cstdint>

#include "draw/graphics_context.h"
#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"
#include "sheetmath/tree.h"

class tree;
class DisplayFormat;

namespace paint {

struct Glyph {
  int bw = 0, bh = 0;  // black box
  int ox = 0, oy = 0;  // glyph origin: left of and above the black box
  int cell_x = 0;      // cell increment
};
Glyph glyph(dspIC* ic, unsigned code);

// The box of a node; the empty box for none.
shpBox box_of(const tree* t);
inline tree* left_of(tree* t) { return t ? t->left : nullptr; }
inline tree* right_of(tree* t) { return t ? t->right : nullptr; }
bool is_type(const tree* t, uint32_t word);

// The alternative display of a node for a display-format switch.
bool alternative_display(const tree* node, bool setting);
tsryRGBcolor equation_color(const dspIC* ic);

// One Symbol character (or plain character) at (x, y) in the current font.
void draw_char(dspGraphicsContext* gc, int32_t x, int32_t y, unsigned code);
// floor(v + 0.5) of a double.
int32_t round_half_up(double v);

// The font of the big summation and product signs for a sign height: face "Symbol", height
// -1.15 x H truncated at extended precision.
LOGFONT big_operator_font(int sign_height);
// The current font's description (an empty one when the context has none).
LOGFONT current_log_font(dspIC* ic);

}  // namespace paint
