// Custom operators and special notations: the lines of tree-form infix operators, anonymous
// functions, logical negation, n-th roots, mixed numbers, bracketed chemical elements and
// strings. Prefix, postfix and infix operators draw nothing: their operator is a name.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

constexpr unsigned ANGLE_LEFT = 0xE1, ANGLE_RIGHT = 0xF1, RIGHT_EXTENSION = 0xFA;
constexpr unsigned ARROW = 0xAE, LOGICAL_NOT = 0xD8;

int text_width_of(dspGraphicsContext* gc, unsigned code) {
  const char c = static_cast<char>(code);
  return gc->CurrentTextWidth(&c, 1);
}

// The operator above, each argument joined to it by a line.
void draw_tree_infix(dspGraphicsContext* gc, tree* node) {
  const tree* bind = node->right;
  if (!node->left || !is_type(bind, nw::BIND) || !bind->left || !bind->right) return;
  const int h = gc->CharPixelsHigh();
  const shpBox& op = bind->left->box;
  const shpBox& l = node->left->box;
  const shpBox& r = bind->right->box;
  gc->dspLine(op.alignPtX(), op.bottom(), l.alignPtX(), l.top() - h / 4);
  gc->dspLine(op.alignPtX(), op.bottom(), r.alignPtX(), r.top() - h / 4);
}

// <parameter |-> body>: the maps-to arrow one script level smaller, centred in the gap.
void draw_lambda(dspGraphicsContext* gc, tree* node) {
  if (!node->left || !node->right) return;
  const shpBox& b = node->box;
  const int32_t y = b.alignPtY();
  {
    ScriptLevelScope level(gc);
    FontStyleScope font(gc);
    font.use(FONT_OPERATORS);
    const Glyph a = glyph(gc, ARROW);
    const int32_t x = static_cast<int32_t>(
        std::floor((node->left->box.right() + node->right->box.left()) * 0.5 - a.bw * 0.5 - a.ox + 0.5));
    AlignScope align(gc, TA_BASELINE);
    ClipScope clip(gc, x - 1, y - a.bh, x + a.bw + 1, y);
    ABC abc{};
    gc->GetCharABCWidthsA(RIGHT_EXTENSION, RIGHT_EXTENSION, &abc);
    draw_char(gc, x - abc.abcA, y, RIGHT_EXTENSION);
    draw_char(gc, x, y, ARROW);
    gc->q_stroke({x, y}, {x + a.bw, y}, 1);
  }
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  // Measured in the font it is drawn in, so that the bracket ends on the box's right edge.
  const int closing = text_width_of(gc, ANGLE_RIGHT);
  draw_char(gc, b.left(), y, ANGLE_LEFT);
  draw_char(gc, b.right() - closing, y, ANGLE_RIGHT);
}

void draw_not(dspGraphicsContext* gc, tree* node) {
  if (!node->right) return;
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph o = glyph(gc, LOGICAL_NOT);
  AlignScope align(gc, TA_BASELINE | TA_RIGHT);
  draw_char(gc, round_half_up(node->right->box.left() - o.ox), node->box.alignPtY(), LOGICAL_NOT);
}

void draw_nthroot(dspGraphicsContext* gc, tree* node) {
  if (!node->right) return;
  const int w = gc->CharPixelsWide();
  const int b = std::max(1, gc->CharPixelsHigh() / 16);
  const shpBox& radicand = node->right->box;
  radical_sign(gc, shpRect(radicand.left() - 4 * b - w, radicand.top() + gc->CharPixelsInternalLeading() - 2 * b,
                           node->box.right(), node->box.bottom()));
}

void draw_mixednum(dspGraphicsContext* gc, tree* node) {
  if (!is_type(node->right, nw::BIND)) return;
  ScriptLevelScope level(gc);
  draw_divide(gc, node->right);
}

void draw_chemelem(dspGraphicsContext* gc, tree* node) {
  const shpBox& b = node->box;
  if (b.top() < b.bottom() - (5 * gc->CharPixelsHigh()) / 4) {
    gc->draw_big_square_parens(b, true);
    return;
  }
  gc->q_op_str(b.left(), b.alignPtY(), "[");
  gc->q_op_str(b.right() - gc->CurrentTextWidth("]", 1), b.alignPtY(), "]");
}

void draw_string(dspGraphicsContext* gc, tree* node) {
  if (!node->text) return;
  FontStyleScope font(gc);
  font.use(FONT_CONSTANTS);
  gc->dspTextOut(node->box.left(), node->box.alignPtY(), node->text, static_cast<int>(std::strlen(node->text)));
}

}  // namespace

bool paint_notation_kind(dspGraphicsContext* gc, tree* node) {
  switch (node->kind()) {
    case nk::PREFIX:
    case nk::POSTFIX:
    case nk::INFIX: return true;
    case nk::TREE_INFIX: draw_tree_infix(gc, node); return true;
    case nk::LAMBDA: draw_lambda(gc, node); return true;
    case nk::NOT: draw_not(gc, node); return true;
    case nk::NTHROOT: draw_nthroot(gc, node); return true;
    case nk::MIXEDNUM: draw_mixednum(gc, node); return true;
    case nk::CHEMELEM: draw_chemelem(gc, node); return true;
    case nk::STRING: draw_string(gc, node); return true;
    case nk::LOOMWORK: draw_component(gc, node); return true;
    default: return false;
  }
}

void string_caret_offset(dspGraphicsContext* gc, const tree* node, shpPoint* top, shpPoint* bottom) {
  FontStyleScope font(gc);
  font.use(FONT_CONSTANTS);
  const char* text = node->text_or_empty();
  const int length = static_cast<int>(std::strlen(text));
  int p = node->position;
  if (p == POS_LEFT_END) p = 0;
  else if (p == POS_RIGHT_END) p = length;
  p = std::clamp(p, 0, length);
  const int32_t x = gc->CurrentTextWidth(text, p);
  *top = {x, node->box.top()};
  *bottom = {x, node->box.bottom()};
}

}  // namespace paint
