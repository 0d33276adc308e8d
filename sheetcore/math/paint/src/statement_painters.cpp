// The statement signs of a math region: definitions, global definitions, evaluations, the
// frame of a table, and plots.
#include <cmath>
#include <cstring>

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

constexpr unsigned char IDENTICAL = 0xBA;

// The one sign of a table definition, ending where the defined name ends; then the frame.
void draw_table_definition(dspGraphicsContext* gc, tree* node, const char* sign) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  {
    AlignScope align(gc, TA_BASELINE | TA_RIGHT);
    const shpBox name = box_of(node->left);
    gc->dspTextOut(name.right(), name.alignPtY(), sign, static_cast<int>(std::strlen(sign)));
  }
  box_table(gc, node->right);
}

}  // namespace

void ll_draw_define(dspGraphicsContext* gc, int32_t y, int32_t x) {
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  AlignScope align(gc, TA_BASELINE);
  gc->dspTextOut(x, y, ":=", 2);
}

void draw_define(dspGraphicsContext* gc, tree* node) {
  const DisplayFormat* f = gc->get_display_format();
  const bool alt = !editing(gc) && alternative_display(node, f && f->define_is_equals);
  if (is_table_definition(node)) return draw_table_definition(gc, node, alt ? "=" : ":=");
  if (alt) return draw_binary_operator(gc, node, '=');
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS);
  const Glyph colon = glyph(gc, ':');
  ABC abc[2];
  gc->GetCharABCWidthsA(':', ':', &abc[0]);
  gc->GetCharABCWidthsA('=', '=', &abc[1]);
  const int width = static_cast<int>(abc[0].abcB) + abc[0].abcC + abc[1].abcA + static_cast<int>(abc[1].abcB);
  const int32_t x = round_half_up((box_of(node->left).right() + box_of(node->right).left()) * 0.5 -
                                  std::floor((width + 1) * 0.5) - colon.ox);
  ll_draw_define(gc, node->box.alignPtY(), x);
}

void draw_globeq(dspGraphicsContext* gc, tree* node) {
  const DisplayFormat* f = gc->get_display_format();
  const bool alt = !editing(gc) && alternative_display(node, f && f->globeq_is_equals);
  if (is_table_definition(node)) {
    const char sign[2] = {static_cast<char>(alt ? '=' : IDENTICAL), 0};
    return draw_table_definition(gc, node, sign);
  }
  draw_binary_operator(gc, node, alt ? '=' : IDENTICAL);
}

void draw_compute(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  const tree* gui = answer_table_item(node);
  const int placement = gui ? region.hosted_item_alignment(gui) : 1;
  if (placement == 3 || placement == 4) {
    FontStyleScope font(gc);
    font.use(FONT_OPERATORS);
    const int h = gc->CharPixelsHigh();
    const shpBox left = box_of(node->left);
    gc->dspTextOut(left.right() + 2 + round_half_up(h * 0.2777777777777778), left.alignPtY(), "=", 1);
    return;
  }
  if (is_type(node->right, nw::VSTACK)) return box_table(gc, node->right);
  draw_binary_operator(gc, node, '=');
}

void draw_plot(dspGraphicsContext* gc, PaintRegion& region, tree* node) { region.draw_graph(gc, node); }

void box_table(dspGraphicsContext* gc, tree* node) {
  if (!node) return;
  const shpBox& b = node->box;
  const int t = gc->CurrentPenWeight() > 1 ? 1 : 0;
  const shpPoint frame[] = {{b.left() - t, b.top()}, {b.right(), b.top()}, {b.right(), b.bottom()},
                            {b.left(), b.bottom()}, {b.left(), b.top() - t}};
  gc->dspPolyline(frame, 5);
  for (const tree* n = node; n && (n->NTYPE() == nw::VSTACK || n->NTYPE() == nw::SEQUENCE); n = n->left) {
    if (!n->right) continue;
    const int32_t y = n->right->box.top() - 1;
    gc->dspLine(b.left(), y, b.right(), y);
  }
}

}  // namespace paint
