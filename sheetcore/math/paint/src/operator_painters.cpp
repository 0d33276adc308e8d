// Binary operators and relations, multiplication in its display styles, the Boolean equals
// sign and the simple marks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/style_fonts.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

constexpr unsigned char CROSS = 0xB4;
constexpr unsigned char BULLET = 0xB7;
constexpr unsigned char DOT = 0xD7;

// The black box of `g` centred in the gap between two boxes.
int32_t centred_in_gap(const shpBox& a, const shpBox& b, const Glyph& g) {
  return round_half_up((a.right() + b.left()) * 0.5 - g.bw * 0.5 - g.ox);
}

int multiply_display_code(const dspIC* ic, const tree* node) {
  if (const int code = node->MakeAltDisplayCode()) return code;
  const DisplayFormat* f = ic->get_display_format();
  if (f && f->mult_style) return f->mult_style;
  return 4;
}

// The one pixel that marks a juxtaposed product while the region is being edited on screen.
void draw_pixel_mark(dspGraphicsContext* gc, tree* node) {
  if (!editing(gc) || gc->IsMemoryGC() || gc->dspIsPrinter()) return;
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph g = glyph(gc, DOT);
  const int32_t x = static_cast<int32_t>((box_of(node->left).right() + box_of(node->right).left()) * 0.5);
  gc->dspSetPixel(x, node->box.alignPtY() - (g.oy - g.bh));
}

// The logical font of font style 0 at the current script depth is below 13 pixels high.
bool equals_font_is_small(const dspIC* ic) {
  const DisplayFormat* f = ic->get_display_format();
  if (!f || !f->font_mapper) return false;
  return std::abs(style_log_font((*f->font_mapper)[FONT_VARIABLES], f->script_level).lfHeight) < 13;
}

void draw_bold_equals(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  LOGFONT lf = current_log_font(gc);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = 1;
  lf.lfOutPrecision = 7;
  lf.lfQuality = 2;
  std::strcpy(lf.lfFaceName, "Arial");
  SelectedFont bold(gc, lf);
  const Glyph g = glyph(gc, '=');
  AlignScope align(gc, TA_BASELINE);
  draw_char(gc, centred_in_gap(box_of(node->left), box_of(node->right), g), node->box.alignPtY(), '=');
}

void draw_thick_equals(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph g = glyph(gc, '=');
  const Glyph m = glyph(gc, '-');
  const shpBox& b = node->box;
  const int32_t yb = b.alignPtY() - (g.oy - g.bh);
  const int32_t yt = b.alignPtY() - g.oy;
  // Thick bars, but never so thick that they close the gap between them (a black box): two
  // rows stay clear.
  const int p = std::min(round_half_up(1.75 * m.bh), std::max(1, yb - yt - 2));
  const int half = static_cast<int>(std::floor((g.bw + 1) * 0.5));
  const int32_t xl = b.alignPtX() - half, xr = b.alignPtX() + half;
  ClipScope clip(gc, xl, b.top(), xr, b.bottom());
  SelectedPen pen(gc, PEN_SOLID, p, gc->CurrentPenColor());
  gc->dspLine(xl - 1, yb, xr + 1, yb);
  gc->dspLine(xl - 1, yt, xr + 1, yt);
}

}  // namespace

void draw_binary_operator(dspGraphicsContext* gc, unsigned char c, const shpBox& a, const shpBox& b,
                          const shpBox& n) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph g = glyph(gc, c);
  AlignScope align(gc, TA_BASELINE);
  draw_char(gc, centred_in_gap(a, b, g), n.alignPtY(), c);
}

void draw_binary_operator(dspGraphicsContext* gc, tree* node, unsigned char c) {
  draw_binary_operator(gc, c, box_of(node->left), box_of(node->right), node->box);
}

void draw_times(dspGraphicsContext* gc, tree* node) {
  switch (multiply_display_code(gc, node)) {
    case 5:
      draw_binary_operator(gc, node, CROSS);
      break;
    case 6:
      draw_binary_operator(gc, node, BULLET);
      break;
    case 1:
      if (IsNumber(node->left) && IsNumber(node->right))
        draw_binary_operator(gc, node, CROSS);
      else if (is_type(node->right, nw::UMINUS))
        draw_binary_operator(gc, node, DOT);
      else
        draw_pixel_mark(gc, node);
      break;
    case 2:
    case 3:
      draw_pixel_mark(gc, node);
      break;
    case 0:
    case 4:
    case 7:
      draw_binary_operator(gc, node, DOT);
      break;
    default:
      break;
  }
}

void draw_equals(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  const bool on_screen = !gc->dspIsPrinter() || region.print_preview();
  if (on_screen && equals_font_is_small(gc)) return draw_bold_equals(gc, node);
  const DisplayFormat* f = gc->get_display_format();
  if (!editing(gc) && alternative_display(node, f && f->constraint_is_equals))
    return draw_binary_operator(gc, node, '=');
  if (!on_screen) return draw_bold_equals(gc, node);
  draw_thick_equals(gc, node);
}

void draw_uminus(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  gc->dspTextOut(node->box.left(), node->box.alignPtY(), "-", 1);
}

void draw_factorial(dspGraphicsContext* gc, tree* node) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  gc->dspTextOut(box_of(node->left).right() + 1, node->box.alignPtY(), "!", 1);
}

void draw_range(dspGraphicsContext* gc, tree* node) {
  const int32_t x = node->box.alignPtX() - gc->CurrentTextWidth("..", 2) / 2;
  gc->q_op_str(x, node->box.alignPtY(), "..");
}

void draw_sequence(dspGraphicsContext* gc, tree* node) {
  if (in_table_definition(node->parent) || is_plot_axis_sequence(node)) return;
  // The node that holds a component's item and inputs shows no comma.
  if (node->parent && node->parent->kind() == nk::LOOMWORK && node->parent->right == node) return;
  const int w = gc->CharPixelsWide();
  gc->q_op_str(node->box.alignPtX() - w / 4, node->box.alignPtY(), ",");
}

void draw_eqnsplit(dspGraphicsContext* gc, tree* node) {
  const int w = gc->CharPixelsWide();
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  gc->dspTextOut(node->box.left(), box_of(node->right).alignPtY(), "+", 1);
  const tree* line_end = is_type(node->left, nw::EQNSPLIT) ? node->left->right : node->left;
  const shpBox e = box_of(line_end);
  gc->dspTextOut(e.right() + w, e.alignPtY(), "...", 3);
}

void draw_nullo(dspGraphicsContext* gc, tree* node) {
  const tree* p = node->parent;
  if (is_type(p, nw::SERROR)) return;
  if ((is_type(p, nw::COMPUTE) || is_type(p, nw::OVALUE)) && !editing(gc)) return;
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  const int32_t xl = node->box.alignPtX() - w / 4, xr = xl + (2 * w) / 4;
  const int32_t y = node->box.alignPtY();
  const shpPoint pts[] = {{xl, y}, {xl, y - h / 3}, {xr, y - h / 3}, {xr, y}, {xl, y}};
  SelectedBrush brush(gc, gc->CurrentPenColor());
  gc->dspPolygon(pts, 5);
}

void draw_box(dspGraphicsContext* gc, tree* node) {
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  const shpBox& b = node->box;
  gc->dspRectangle(shpRect(b.left() + w / 2, b.top() + h / 2, b.right() - w / 2 + w, b.bottom() - h / 2 + w),
                   equation_color(gc));
}

}  // namespace paint
