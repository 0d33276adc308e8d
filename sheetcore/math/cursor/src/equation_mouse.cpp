// Presses, drags and double clicks inside an equation region (points in its coordinates).
#include "draw/graphics_context.h"
#include "qtdraw/gdi_factories.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

struct PreFound {
  tree* node = nullptr;
  bool set = false;
};

PreFound& pre_found() {
  static PreFound p;
  return p;
}

bool error_wrapper(const tree* t) { return t->kind() == nk::SERROR || t->kind() == nk::NERROR; }

// The top math node: below the root and its error wrappers.
tree* top_math(tree* root) { return root != nullptr ? skip_error_wrappers(root->right) : nullptr; }

}  // namespace

tree* pre_found_click_node() { return pre_found().set ? pre_found().node : nullptr; }
bool has_pre_found_click_node() { return pre_found().set; }
void set_pre_found_click_node(tree* node) { pre_found() = {node, true}; }
void clear_pre_found_click_node() { pre_found() = {}; }

tree* ecb_graph_node(tree* root) {
  tree* top = top_math(root);
  return top != nullptr && top->NTYPE() == nw::PLOT ? top : nullptr;
}

tree* eqEditing::mouse_down(dspIC* context, int x, int y) {
  tree* n = nullptr;
  if (has_pre_found_click_node()) {
    n = pre_found_click_node();
  } else {
    n = findnode(root(), y, x, &hit_y_, &hit_x_, 0, 1);
  }
  if (n == nullptr && root() != nullptr) n = root()->right;
  stream_.rebuild(root(), n);
  mark_.clear();

  tree* target = stream_.nearest_stop(n, y, x, 0);
  tree* old_current = self().getCurrentNode();
  const int32_t old_position = old_current != nullptr ? old_current->position : 0;
  const int old_index = stream_.current_index();
  if (old_current != nullptr && old_current != target) node_leave(old_current);

  if (target != nullptr && target->kind() == nk::GUI) {
    setCursorBox(target, target->position);
    node_mouse_down(target, shpPoint(x, y));
    stream_.rebuild(root(), target);
  } else if (target != nullptr) {
    setCursorBox(target, target->position);
    node_enter(self().getCurrentNode(), context, hit_x_);
    stream_.set_current(target->parent != nullptr ? target : target->right);
  }

  delete_state_ = 0;
  tree* now = self().getCurrentNode();
  const bool unchanged = now == old_current && (now == nullptr || now->position == old_position) &&
                         stream_.current_index() == old_index;
  if (!unchanged) {
    shpBox b = self().getBox();
    self().invalidate_rect(shpRect(0, 0, b.width(), b.height()), 0);
  }
  self().set_expand_mode(1);
  return now;
}

void eqEditing::internal_select(dspGraphicsContext* context, int mode, int x, int y) {
  tree* top = top_math(root());
  const bool graph = top != nullptr && top->NTYPE() == nw::PLOT && top->parent != nullptr &&
                     !error_wrapper(top->parent);
  bool drag = !graph;
  if (tree* current = self().getCurrentNode(); current != nullptr && drag) {
    const uint32_t word = current->NTYPE();
    if (current->is_node_spreadsheet() != 0 || word == nw::GUI || word == nw::SURFACE ||
        word == nw::SKETCH || word == nw::PLOT || current->kind() == nk::LOOMWORK)
      drag = false;
  }
  if (mode == InsideSelection::START) mouse_down(context, x, y);
  if (graph) GraphSelection(context, mode, x, y);
  if (drag) DragSelection(context, mode, x, y);
}

void eqEditing::GraphSelection(dspGraphicsContext* context, int mode, int x, int y) {
  tree* top = top_math(root());
  // A plot's answer stays in the region's answer cell (the graph draws it), not in the node's.
  if (top == nullptr || (top->value() == nullptr && self().GetUnitedAnswer() == nullptr)) return;
  tsBrush* old = context != nullptr ? context->dspSelectBrush(null_brush()) : nullptr;
  tree* current = self().getCurrentNode();
  route_plot_selection(current, context, mode, x, y);
  if (context != nullptr) context->dspSelectBrush(old);
}

void eqEditing::DragSelection(dspGraphicsContext* context, int mode, int x, int y) {
  stream_.rebuild(root(), nullptr);
  switch (mode) {
    case InsideSelection::START:
      mark_.saved.clear();
      mark_.drag_origin = shpPoint(x, y);
      mark_.drag_point = shpPoint(0, 0);
      return;
    case InsideSelection::END:
      end_drag();
      return;
    default:
      drag_to(context, x, y);
  }
}

void eqEditing::dblclick_at(const shpPoint& point) {
  if (tree* n = findnode(root(), point.y, point.x, nullptr, nullptr, 0, 1)) node_dblclick(n, point);
}
