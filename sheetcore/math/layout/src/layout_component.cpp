// The layout of the embedded-object nodes: a component (outputs := item, with the inputs
// below the item) and a graph-product plot.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "layout_support.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/layout.h"

namespace {

bool shows_equals_sign(dspIC* ic, const tree* n) {
  if (editing(ic)) return false;
  if (n->tstAttr(0x80000)) return true;
  const DisplayFormat* f = ic->get_display_format();
  return !n->tstAttr(0x100000) && f && f->define_is_equals;
}

// ":=", or "=" in the alternative display outside editing.
const char* component_sign(dspIC* ic, const tree* component) {
  return shows_equals_sign(ic, component) ? "=" : ":=";
}

}  // namespace

void pack_component(dspIC* ic, tree* n) {
  tree* gui = component_gui_node(n);
  tree* outputs = component_outputs(n);
  tree* inputs = component_inputs(n);
  if (gui == nullptr || outputs == nullptr || inputs == nullptr) return;
  // Until its control is made (while the control's wizard shows) the node is a placeholder: it
  // stands in the item's place, so that the region's box holds the placeholders and the sign
  // drawn meanwhile, and what is drawn there is erased with the region.
  shpBox& control = gui->box;
  const int n_in = component_port_count(n, component_side::INPUTS);
  const int n_out = component_port_count(n, component_side::OUTPUTS);
  // The item's box is relative to the component, so the node that holds it stays at the origin.
  n->right->box = shpBox();
  place_box(n->box, 0, 0);
  if (n_out == 0 || (n->count & component_flags::OUTPUTS_HIDDEN)) {
    outputs->setAttr(nattr::HIDDEN);
    place_box(control, 0, 0);
    n->box = control;
  } else {
    outputs->clrAttr(nattr::HIDDEN);
    FontStyleScope font(ic);
    font.use(FONT_OPERATORS);
    const char* sign = component_sign(ic, n);
    const int32_t m = text_extent(ic, sign, static_cast<int>(std::strlen(sign))).x;
    const int32_t g = std::max(1, static_cast<int32_t>(std::floor(ic->CharPixelsHigh() * 0.2777777777777778 + 0.5)));
    place_box(outputs->box, 0, 0);
    place_box(control, 0, 0);
    int32_t dx = outputs->box.right() + 2 + m;
    if (script_depth(ic) == 0) dx += 2 * g;
    move_box(control, dx, 0);
    unite_boxes(outputs->box, control, n->box);
  }
  if (n_in == 0 || (n->count & component_flags::INPUTS_HIDDEN)) {
    inputs->setAttr(nattr::HIDDEN);
    return;
  }
  inputs->clrAttr(nattr::HIDDEN);
  const int32_t h = ic->CharPixelsHigh();
  shpBox& in = inputs->box;
  place_box(in, control.left(), control.top());
  move_box(in, 0, control.bottom() + h - in.top());
  const shpBox own = n->box;
  unite_boxes(own, in, in, n->box);
}


void pack_graph_product(dspIC* ic, LayoutHost& host, tree* n) {
  const int32_t w = ic->CharPixelsWide();
  int32_t width = 200, height = 250;
  if (tree* item = host.graph_product_item(n)) {
    item->box = shpBox();
    width = item->box.right();
    height = item->box.bottom();
  }
  n->box.right(width);
  n->box.bottom(height);
  tree* operand = n->right;
  if (operand == nullptr) return;
  const shpBox& o = operand->box;
  if (o.right() - o.left() > n->box.right() - n->box.left()) n->box.right(n->box.left() + o.right() - o.left());
  if (o.bottom() - o.top() > n->box.bottom() - n->box.top()) n->box.bottom(n->box.top() + o.bottom() - o.top());
  move_box(operand->box, w, o.top() + height);
}
