// The sign of a component node between its outputs and its item; the item and the placeholders
// are drawn by the walk.
#include "display/display_format.h"
#include "display/font_styles.h"
#include "font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/layout.h"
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

}  // namespace paint
