// The signs of the calculus notations: limits, derivatives, integrals, sums and products.
#include <algorithm>
#include <cmath>
#include <memory>

#include "display/display_format.h"
#include "display/font_styles.h"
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

constexpr unsigned ARROW = 0xAE;
constexpr unsigned PARTIAL = 0xB6;
constexpr unsigned INTEGRAL_TOP = 0xF3, INTEGRAL_EXTENSION = 0xF4, INTEGRAL_BOTTOM = 0xF5;
constexpr unsigned SUMMATION = 0xE5, PRODUCT = 0xD5;

// The black-box height of '-' in the operator font: the weight of fraction bars.
int bar_weight(dspGraphicsContext* gc) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  return glyph(gc, '-').bh;
}

// A big summation or product sign of height H, its black box's top-left corner at (x, yt).
void draw_big_sign(dspGraphicsContext* gc, unsigned code, int32_t x, int32_t yt, int height) {
  SelectedFont font(gc, big_operator_font(height));
  const Glyph g = glyph(gc, code);
  AlignScope align(gc, TA_BASELINE);
  draw_char(gc, x - g.ox, yt + g.oy, code);
}

bool partial_form(dspGraphicsContext* gc, const tree* node) {
  const DisplayFormat* f = gc->get_display_format();
  return alternative_display(node, f && f->partial_derivative);
}

// The upper and lower signs of a derivative; the width of the sign's text.
int draw_derivative_signs(dspGraphicsContext* gc, tree* node, const tree* variable, int32_t upper_x) {
  const int h = gc->CharPixelsHigh();
  TextColorScope color(gc, equation_color(gc));
  FontStyleScope style(gc);
  const bool partial = partial_form(gc, node);
  SelectedFont slanted(gc, partial ? make_slanted_operator_font(gc, true) : nullptr);
  if (!partial) style.use(FONT_OPERATORS_TEXT);
  const char sign[2] = {static_cast<char>(partial ? PARTIAL : 'd'), 0};
  gc->dspTextOut(upper_x, node->box.alignPtY() - h / 2, sign, 1);
  {
    AlignScope align(gc, TA_BASELINE | TA_RIGHT);
    const shpBox v = box_of(variable);
    gc->dspTextOut(v.left(), v.alignPtY(), sign, 1);
  }
  shpPoint extent;
  gc->dspGetTextExtentPoint(sign, 1, &extent);
  return extent.x;
}

}  // namespace

void draw_limit(dspGraphicsContext* gc, tree* node, int sign) {
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  const shpBox point = box_of(node->left);
  const shpBox variable = box_of(left_of(node->right));
  TextColorScope color(gc, equation_color(gc));
  const int32_t xc = (point.left() + variable.right()) / 2;
  const int32_t yb = node->box.alignPtY();
  FontStyleScope font(gc);
  {
    FontStyleScope text(gc);
    text.use(FONT_OPERATORS_TEXT);
    AlignScope align(gc, TA_BASELINE | TA_CENTER);
    gc->dspTextOut(xc, yb, "lim", 3);
  }
  font.use(FONT_OPERATORS);
  if (sign)
    gc->dspTextOut(point.right() + (3 * w) / 4, yb + (3 * h) / 5, sign == 1 ? "+" : "-", 1);
  ScriptLevelScope level(gc);
  shpBox both = variable;
  both.alignPtY(variable.alignPtY() == point.alignPtY() ? variable.alignPtY() : 0);
  draw_binary_operator(gc, ARROW, variable, point, both);
}

void draw_derivative(dspGraphicsContext* gc, tree* node) {
  const int t = bar_weight(gc);
  const int32_t y = node->box.alignPtY() - 3 * t;
  gc->q_stroke({node->box.left(), y}, {box_of(node->left).right(), y}, t);
  draw_derivative_signs(gc, node, node->left, (node->box.alignPtX() + node->box.left()) / 2);
}

void draw_nth_deriv(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  const int t = bar_weight(gc);
  tree* order = node->left;
  tree* variable = left_of(node->right);
  const shpBox o = box_of(order), v = box_of(variable);
  const int32_t y = node->box.alignPtY() - 3 * t;
  gc->q_stroke({node->box.left(), y}, {o.right(), y}, t);
  const int32_t f = (v.right() - v.left() + w) / 2;
  const int m = draw_derivative_signs(gc, node, variable, node->box.left() + f);
  if (!order) return;
  ScriptLevelScope level(gc);
  dspdn_shifted(gc, region, order, node->box.alignPtY() - (3 * h) / 4 - o.bottom(),
                node->box.left() + f + m - o.left());
}

void draw_integral(dspGraphicsContext* gc, tree* node, bool definite) {
  const int h = gc->CharPixelsHigh();
  const shpBox& b = node->box;
  const tree* variable = definite ? left_of(node->right) : node->left;
  const shpBox v = box_of(variable);
  shpRect r;
  if (definite) {
    const shpBox lower = box_of(left_of(node->left)), upper = box_of(right_of(node->left));
    r = shpRect(b.left(), (upper.top() + upper.bottom()) / 2, std::min(lower.left(), upper.left()),
                (lower.top() + lower.bottom()) / 2);
  } else {
    r = shpRect(b.left(), b.top() + h / 3, v.left(), b.bottom() - h / 3);
  }
  integral_sign(gc, r);
  AlignScope align(gc, TA_BASELINE | TA_RIGHT);
  TextColorScope color(gc, equation_color(gc));
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS_TEXT);
  gc->dspTextOut(v.left(), b.alignPtY(), "d", 1);
}

void integral_sign(dspGraphicsContext* gc, const shpRect& r) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph top_piece = glyph(gc, INTEGRAL_TOP);
  const Glyph extension = glyph(gc, INTEGRAL_EXTENSION);
  const Glyph bottom_piece = glyph(gc, INTEGRAL_BOTTOM);
  const int black_width = std::max({top_piece.bw, extension.bw, bottom_piece.bw});
  const int black_height = top_piece.bh + bottom_piece.bh;
  const int cell = std::max({top_piece.cell_x, extension.cell_x, bottom_piece.cell_x});
  const int margin = cell - black_width;
  const int min_height = black_height + 2 * margin;
  int32_t top = r.top();
  int height = r.bottom() - top;
  if (height < min_height) {
    top -= (min_height - height) / 2;
    height = min_height;
  }
  AlignScope align(gc, TA_BASELINE);
  const int32_t x = r.left();
  const int32_t y0 = top + top_piece.oy;
  draw_char(gc, x, y0, INTEGRAL_TOP);
  const int rest = height - bottom_piece.bh - top_piece.bh;
  if (rest > 0 && extension.bh > 0) {
    const double q = static_cast<double>(rest) / extension.bh;
    int n = static_cast<int>(std::floor(q));
    if (n < q) ++n;
    int32_t y = y0 + extension.oy + (rest - n * extension.bh) / 2;
    for (int i = 0; i < n; ++i, y += extension.bh) draw_char(gc, x, y, INTEGRAL_EXTENSION);
  }
  draw_char(gc, x, y0 + rest + bottom_piece.oy, INTEGRAL_BOTTOM);
}

void draw_sum(dspGraphicsContext* gc, tree* node) {
  const int h = gc->CharPixelsHigh();
  const shpBox& b = node->box;
  const shpBox index = box_of(node->left);
  int32_t x = b.left();
  if (node->left && index.left() == b.left()) x = std::max(0, index.alignPtX() - (13 * h) / 16);
  const int32_t yt = b.alignPtY() + h / 4 - h;
  const int32_t yb = b.alignPtY() + h / 4 + (9 * h) / 16;
  TextColorScope color(gc, equation_color(gc));
  draw_big_sign(gc, node->NTYPE() == nw::PROD ? PRODUCT : SUMMATION, x, yt, yb - yt);
}

void draw_vbindsum(dspGraphicsContext* gc, tree* node) {
  const int h = gc->CharPixelsHigh();
  const shpBox& b = node->box;
  const shpBox lower = box_of(left_of(node->left)), upper = box_of(right_of(node->left));
  const shpBox variable = box_of(left_of(node->right));
  TextColorScope color(gc, equation_color(gc));
  draw_big_sign(gc, node->NTYPE() == nw::VBINDPROD ? PRODUCT : SUMMATION,
                (upper.left() + upper.right()) / 2 - (9 * h) / 16, b.alignPtY() + h / 4 - h, h + (9 * h) / 16);
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph eq = glyph(gc, '=');
  draw_char(gc, round_half_up((lower.left() + variable.right()) * 0.5 - (eq.bw * 0.5 + eq.ox)),
            variable.alignPtY(), '=');
}

void draw_sigmasum(dspGraphicsContext* gc, tree* node) {
  const int h = gc->CharPixelsHigh();
  const shpBox& b = node->box;
  TextColorScope color(gc, equation_color(gc));
  big_operator_sign(gc, b.left(), b.alignPtY() + h / 4 - h, b.left() + (19 * h) / 16,
                    b.alignPtY() + h / 4 + (9 * h) / 16, true);
}

void big_operator_sign(dspGraphicsContext* gc, int32_t xl, int32_t yt, int32_t /*xr*/, int32_t yb, bool sum) {
  draw_big_sign(gc, sum ? SUMMATION : PRODUCT, xl, yt, yb - yt);
}

}  // namespace paint
