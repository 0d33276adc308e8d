// Brackets, absolute-value bars, radical signs, the angle brackets of a column index, the
// vectorize arrow, the conjugate bar, the fraction bar and the transpose mark.
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

constexpr unsigned ROUND_TOP = 0xE6, ROUND_BOTTOM = 0xE8;
constexpr unsigned SQUARE_TOP = 0xE9, SQUARE_BOTTOM = 0xEB;
constexpr unsigned ANGLE_LEFT = 0xE1, ANGLE_RIGHT = 0xF1;
constexpr unsigned ARROW = 0xAE, ARROW_EXTENSION = 0xBE;

void draw_stretched_parens(dspGraphicsContext* gc, tree* node, bool both, bool square) {
  const shpBox& b = node->box;
  SelectedFont font(gc, make_stretched_bracket_font(gc, b));
  const Glyph paren = glyph(gc, '(');
  const int32_t y = round_half_up((b.top() + b.bottom()) * 0.5 + (paren.bh - paren.oy));
  gc->dspTextOut(b.left(), y, square ? "[" : "(", 1);
  if (both) {
    const char* closing = square ? "]" : ")";
    gc->dspTextOut(b.right() - gc->CurrentTextWidth(closing, 1), y, closing, 1);
  }
}

void draw_multipart_parens(dspGraphicsContext* gc, tree* node, bool both, bool square) {
  const shpRect box = node->box;
  if (square)
    gc->draw_big_square_parens(box, both);
  else
    gc->draw_big_parens(box, both);
}

}  // namespace

void draw_parens(dspGraphicsContext* gc, tree* node, bool both) {
  FontStyleScope style(gc);
  style.use(FONT_VARIABLES);
  const shpBox& b = node->box;
  const int height = b.bottom() - b.top();
  const int c = gc->CharPixelsHigh();
  const bool square = parent_of_parens(node->right);
  if (height > c) {
    FontStyleScope operators(gc);
    operators.use(FONT_OPERATORS);
    const int pieces = glyph(gc, square ? SQUARE_TOP : ROUND_TOP).bh + glyph(gc, square ? SQUARE_BOTTOM : ROUND_BOTTOM).bh;
    if (!square && pieces > height)
      draw_stretched_parens(gc, node, both, square);
    else
      draw_multipart_parens(gc, node, both, square);
    return;
  }
  const tree* content = node->right;
  if (is_type(content, nw::ABSVAL) && c + content->box.top() - content->box.bottom() < 1) {
    FontStyleScope operators(gc);
    operators.use(FONT_OPERATORS);
    draw_stretched_parens(gc, node, both, square);
    return;
  }
  SelectedFont plain(gc, make_plain_font(gc, true, true, true, true));
  gc->dspTextOut(b.left(), b.alignPtY(), square ? "[" : "(", 1);
  if (both) {
    const char* closing = square ? "]" : ")";
    gc->dspTextOut(b.right() - gc->CurrentTextWidth(closing, 1), b.alignPtY(), closing, 1);
  }
}

void draw_absval(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const int p = glyph(gc, '|').bw;
  const int il = gc->CharPixelsInternalLeading();
  const shpBox& b = node->box;
  const int32_t xl = b.left() + il, xr = b.right() - il;
  SelectedPen pen(gc, PEN_SOLID, p, gc->CurrentPenColor());
  ClipScope clip(gc, xl - 1, b.top(), xr + 1, b.bottom());
  gc->dspLine(xl, b.top() - 2, xl, b.bottom() + 2);
  gc->dspLine(xr, b.top() - 2, xr, b.bottom() + 2);
}

void draw_sqrt(dspGraphicsContext* gc, tree* node) {
  shpRect r = node->box;
  r = shpRect(r.left(), r.top() + gc->CharPixelsInternalLeading(), r.right(), r.bottom());
  radical_sign(gc, r);
}

void radical_sign(dspGraphicsContext* gc, const shpRect& r) {
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  SelectedPen pen(gc, PEN_SOLID, glyph(gc, '-').bh, gc->CurrentPenColor());
  const int32_t l = r.left(), t = r.top(), b = r.bottom();
  const shpPoint pts[] = {{l, b - (47 * h) / 100},
                          {l + (28 * w) / 100, b - (51 * h) / 100},
                          {l + (81 * w) / 100, b},
                          {l + (150 * w) / 100, t},
                          {r.right(), t}};
  gc->dspPolyline(pts, 5);
}

void draw_matcol(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const shpBox index = box_of(node->right);
  const int32_t y = index.top() + glyph(gc, ANGLE_LEFT).oy;
  {
    AlignScope align(gc, TA_BASELINE | TA_RIGHT);
    draw_char(gc, index.left(), y, ANGLE_LEFT);
  }
  AlignScope align(gc, TA_BASELINE);
  draw_char(gc, index.right(), y, ANGLE_RIGHT);
}

void draw_vector_op(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const shpBox& b = node->box;
  const Glyph a = glyph(gc, ARROW);
  const int32_t y = b.top() + a.oy;
  {
    ClipScope clip(gc, b.left(), b.top(), b.right() + 3, b.bottom());
    draw_char(gc, b.right() - a.ox - a.bw, y, ARROW);
  }
  const int64_t width = int64_t{b.right()} - b.left();
  if (width <= a.bw) return;
  const Glyph e = glyph(gc, ARROW_EXTENSION);
  const int step = e.bw - 1;
  if (step <= 0) return;
  ClipScope clip(gc, b.left(), b.top() - 10, b.right() - (a.bw - 3), b.bottom());
  const int64_t n = (width - a.bw + 1) / step + 1;
  int32_t x = b.left() - e.ox;
  for (int64_t i = 0; i < n; ++i, x += step) draw_char(gc, x, y, ARROW_EXTENSION);
}

void draw_conjugate(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const shpBox& b = node->box;
  LOGFONT lf = current_log_font(gc);
  lf.lfWidth = b.right() - b.left();
  SelectedFont wide(gc, lf);
  const Glyph e = glyph(gc, ARROW_EXTENSION);
  const int il = gc->CharPixelsInternalLeading();
  ClipScope clip(gc, b.left(), b.top(), b.right(), b.bottom());
  draw_char(gc, b.left() - e.ox, b.top() + il / 2 + e.oy, ARROW_EXTENSION);
}

void draw_divide(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph m = glyph(gc, '-');
  const int t = m.bh;
  const int e = std::max(1, gc->CharPixelsWide() / 4);
  SelectedPen pen(gc, PEN_SOLID, t, equation_color(gc));
  if (!pen.ok()) return;
  const shpBox& b = node->box;
  const int32_t y = b.alignPtY() - m.oy;
  gc->dspLine(b.left() + e - t - m.ox, y, b.right() - e + t, y);
}

void draw_transpose(dspGraphicsContext* gc, tree* node) {
  ScriptLevelScope level(gc);
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS_TEXT);
  TextColorScope color(gc, equation_color(gc));
  const int w = gc->CharPixelsWide();
  const shpBox& b = node->box;
  gc->dspTextOut(b.right() - (3 * w) / 2, b.top() + gc->CharPixelsAscent(), "T", 1);
}

}  // namespace paint
