// Which stretches an equation allows and what stretching it changes: a plot's size in grid
// units, a sketch's size, a hosted control's size.
#include <algorithm>

#include "sheetcore/document.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/sketch_node.h"
#include "sheetmath/tree.h"

namespace {

shpPoint grid_of(const eqRegion& r) {
  const docDocument* doc = r.document();
  const shpPoint g = doc != nullptr ? doc->grid() : shpPoint{1, 1};
  return {g.x > 0 ? g.x : 1, g.y > 0 ? g.y : 1};
}

// The first node of a kind down the right links from `from`.
tree* down_right(tree* from, int kind) {
  for (tree* t = from; t != nullptr; t = t->right)
    if (t->kind() == kind) return t;
  return nullptr;
}

}  // namespace

int eqEditing::can_stretch_eqn_region(int& kind) {
  eqRegion& r = self();
  if (r.slave_region()) return 0;
  if (const docDocument* doc = r.document(); doc != nullptr && doc->is_handbook() && r.origional_handbook_region())
    return 0;
  tree* top = r.topNode();
  if (top == nullptr) return 0;
  if (top->kind() == nk::LOOMWORK) {
    const HostedItem* item = GetEqItem(component_gui_node(top));
    if (item == nullptr || !item->allows_resizing()) return 0;
    kind = -1;
    return 1;
  }
  switch (top->kind()) {
    case nk::PLOT:
      kind = plot_graph_kind(top) == 1 ? 1 : -1;
      return 1;
    case nk::SKETCH:
      kind = 0;
      return 1;
    default:
      return 0;  // graph-product nodes and everything else
  }
}

int eqEditing::allowable_stretches_eq() {
  int kind = 0;
  if (can_stretch_eqn_region(kind) != 1) return 0;
  switch (kind) {
    case -1: return STRETCH_BOTH_PROPORTIONAL;
    case 1: return STRETCH_CORNER_PROPORTIONAL;
    default: return STRETCH_BOTH;
  }
}

void eqEditing::resize(const shpBox& box) {
  eqRegion& r = self();
  const shpBox old = r.getBox();
  const int dw = box.right() - old.right();
  const int dh = box.bottom() - old.bottom();
  const shpPoint grid = grid_of(r);
  tree* top = r.topNode();
  tree* start = root() != nullptr ? root()->right : nullptr;
  if (top != nullptr && top->kind() == nk::PLOT) {
    grow_plot(down_right(start, nk::PLOT), dw / grid.x, dh / grid.y);
  } else if (top != nullptr && top->kind() == nk::SKETCH) {
    tree* sketch = down_right(start, nk::SKETCH);
    sketch::Format f;
    const sketch::Grid g{grid.x, grid.y};
    if (sketch != nullptr && sketch::sketch_node_format(sketch, &f, g)) {
      const int w = std::max(f.width + dw, grid.x);
      const int h = std::max(f.height + dh, grid.y);
      sketch::resize_sketch_node(sketch, w, h, true, g);
    }
  } else if (tree* component = down_right(start, nk::LOOMWORK)) {
    if (HostedItem* item = GetEqItem(component_gui_node(component))) item->resize_by(dw, dh);
  }
  r.or_status(eqRegion::DISPLAY_CHANGED);
  // The new box keeps the region's anchor (left edge and align line).
  const int ay = old.alignPtY() - old.top();
  r.setBox(shpBox(box.left(), box.top(), box.right(), box.bottom(), box.left(), box.top() + ay));
  r.and_status(~uint32_t{eqRegion::DISPLAY_CHANGED});
  r.pack_and_invalidate(0);
}
