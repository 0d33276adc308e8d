#include "clipboard/equation_drag.h"

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_actions.h"
#include "clipboard/region_offer.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetmath/eq_clipboard.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace equation_drag {
namespace {

// The node the drag takes: the marked part, else the cursor's node (a shown value's content).
tree* dragged_node(eqRegion& eq) {
  if (eq.mark().state == eqMarkRecord::MARKED)
    if (tree* marked = eq.mark().marked_node()) return marked;
  tree* current = eq.getCurrentNode();
  if (current != nullptr && current->NTYPE() == nw::ODISP && current->left != nullptr) return current->left;
  return current;
}

bool drags_whole_region(const eqRegion& eq) {
  const tree* current = eq.getCurrentNode();
  if (current == nullptr) return false;
  const uint32_t word = current->NTYPE();
  return word == nw::LOOMWORK || word == nw::COMPUTE;
}

shpBox node_box(const tree* node) {
  const shpRect& b = node->box;
  return shpBox(b.left(), b.top(), b.right(), b.bottom(), b.left(), b.top());
}

}  // namespace
}  // namespace equation_drag

bool equation_node_locked(const tree* node) {
  if (node == nullptr) return false;
  const tree* solve = nullptr;
  for (const tree* a = node; a != nullptr && a->kind() != nk::EROOT; a = a->parent) {
    if (a->kind() == nk::ODISP) return true;
    if (solve == nullptr && a->kind() == nk::SOLVE) solve = a;
  }
  if (solve == nullptr || solve->right == nullptr) return false;
  for (const tree* a = node; a != nullptr; a = a->parent)
    if (a == solve->right) return true;
  return false;
}

EquationDrag begin_equation_drag(docDocument& doc, eqRegion& eq, shpPoint local) {
  EquationDrag drag;
  if (eq.is_computing()) return drag;
  tree* part = equation_drag::dragged_node(eq);
  if (part == nullptr) return drag;
  drag.whole_region = equation_drag::drags_whole_region(eq);
  auto source = std::make_shared<ClipDataSource>();
  const int kind = drag.whole_region ? RDK_EQUATION_REGION : RDK_TREE_NODE;
  ClipMedium medium;
  try {
    if (!render_equation_region_data(eq, &doc, kind, 0, medium) || !cache_region_clipboard_data(*source, medium, kind))
      return drag;
  } catch (...) {
    return drag;
  }
  if (drag.whole_region) {
    const shpBox b = eq.getBox();
    drag.box = shpBox(0, 0, b.width(), b.height(), 0, 0);
  } else {
    drag.box = equation_drag::node_box(part);
  }
  if (drag.box.width() <= 0 || drag.box.height() <= 0) return drag;
  ObjectDescriptor d;  // class identifier zero: an expression, not the worksheet's regions
  d.width = drag.box.width();
  d.height = drag.box.height();
  d.drag_x = local.x - drag.box.left();
  d.drag_y = local.y - drag.box.top();
  source->CacheGlobalData(clipboard_formats().object_descriptor, make_object_descriptor(d));
  drag.data = std::move(source);
  drag.part = drag.whole_region ? eq.getCurrentNode() : part;
  drag.takes_region = drag.whole_region || part == eq.topNode();
  return drag;
}

void hold_equation_for_drag(eqRegion& eq, const EquationDrag& drag) {
  if (drag.takes_region) return;
  eq.record_undo();
  eq.pause_undo(true);
}

void release_equation_after_drag(eqRegion& eq, const EquationDrag& drag) {
  if (!drag.takes_region) eq.pause_undo(false);
}

bool finish_equation_drag(docDocument& doc, eqRegion& eq, const EquationDrag& drag, DropEffect effect) {
  if (effect != DropEffect::move || doc.is_handbook() || drag.part == nullptr) return false;
  if (drag.takes_region) {
    if (eq.slave_region() || equation_node_locked(drag.part)) return false;
    // The region goes whole, its content as it was: undoing brings it back as it stands.
    if (doc.current_region() == &eq) {
      eq.leave();
      doc.set_current_region(nullptr);
    }
    eq.invalidate_window_rect(1);
    remove_region_recorded(doc, &eq);
    doc.document_changed(1);
    return true;
  }
  tree* part = drag.part;
  // The drop may have replaced the expression (a drop onto the equation itself): only a part
  // still in the tree goes.
  if (!tree_contains(eq.get_eqn(), part) || part->parent == nullptr || part->kind() == nk::EROOT) return false;
  if (equation_node_locked(part)) return false;
  eq.mark().clear();
  eq.setCurrentNode(part);
  // The errors go first; a part that was itself an error's wrapper went with them.
  eq.remerr();
  if (!tree_contains(eq.get_eqn(), part) || part->parent == nullptr) {
    eq.setCurrentNode(eq.topNode());
    eq.pack_and_invalidate(0);
    return true;
  }
  eq.ConvertNodeToNullo(part);
  eq.cursor_stream().rebuild(eq.get_eqn(), eq.getCurrentNode());
  if (doc.engine() != nullptr && !doc.get_inhibit()) eq.UpdateToComputeEngine(doc.engine());
  eq.pack_and_invalidate(0);
  const tree* top = eq.topNode();
  eq.SetFlag(top == nullptr || top->kind() == nk::NULLO ? 1u : 0u, 1u);
  doc.document_changed(1);
  return true;
}
