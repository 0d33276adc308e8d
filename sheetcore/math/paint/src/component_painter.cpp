// The sign of a component node between its outputs and its item (the item and the placeholders
// are drawn by the walk), and the frame of a graph-product node without an item.
#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/layout.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"

namespace paint {

void draw_component(dspGraphicsContext* gc, tree* node) {
  if (component_port_count(node, component_side::OUTPUTS) <= 0 || (node->count & component_flags::OUTPUTS_HIDDEN)) return;
  const shpBox outputs = box_of(component_outputs(node));
  const int32_t x = outputs.right() + gc->CharPixelsWide();
  const int32_t y = outputs.alignPtY();
  const DisplayFormat* f = gc->get_display_format();
  if (!editing(gc) && alternative_display(node, f && f->define_is_equals)) {
    FontStyleScope font(gc);
    font.use(FONT_OPERATORS);
    AlignScope align(gc, TA_BASELINE);
    gc->dspTextOut(x, y, "=", 1);
    return;
  }
  ll_draw_define(gc, y, x);
}

void draw_graph_product(dspGraphicsContext* gc, const PaintRegion& region, tree* node) {
  if (region.graph_product_has_item(node)) return;
  const shpBox& b = node->box;
  const int32_t t = gc->CurrentPenWeight() > 1 ? 1 : 0;
  const shpPoint outline[] = {{b.left() - t, b.top()}, {b.right(), b.top()}, {b.right(), b.bottom()},
                              {b.left(), b.bottom()}, {b.left(), b.top() - t}};
  gc->dspPolyline(outline, 5);
}

}  // namespace paint
