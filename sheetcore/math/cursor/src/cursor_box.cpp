// Where the cursor lands: setting the cursor box on a node, moving it off nodes it may not
// stand on, and the cursor's rectangle.
#include <cstring>

#include "draw/graphics_context.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

bool is_text_node(const tree* t) { return t->kind() == nk::NAME || t->kind() == nk::STRING; }

}  // namespace

eqEditing::~eqEditing() { selltree(cut_); }

eqRegion& eqEditing::self() { return static_cast<eqRegion&>(*this); }
const eqRegion& eqEditing::self() const { return static_cast<const eqRegion&>(*this); }
tree* eqEditing::root() { return self().get_eqn(); }

void eqEditing::reset_editing() {
  stream_ = eqCursorStream();
  stream_.set_owner(this);
  mark_ = eqMarkRecord();
  leave_request_ = -1;
  hit_x_ = hit_y_ = 0;
  delete_state_ = 0;
  selltree(cut_);
  cut_ = nullptr;
}

void eqEditing::rebuild_stream(tree* node) { stream_.rebuild(root(), node); }

int eqEditing::SetCursorPosition(tree* current, int side, int& position) {
  if (current == nullptr) {
    if (side != POS_RIGHT_END && side != POS_LEFT_END) return 0;
    position = side;
    return 1;
  }
  if (is_text_node(current)) {
    const int length = current->text != nullptr ? static_cast<int>(std::strlen(current->text)) : 0;
    if (current->position == length || side == SIDE_RIGHT)
      position = POS_RIGHT_END;
    else if (side == SIDE_LEFT)
      position = POS_LEFT_END;
    else
      return 0;
    return 1;
  }
  position = current->position;
  return 1;
}

tree* eqEditing::MoveCursorBox(tree* n) {
  while (n != nullptr && n->kind() == nk::BIND) n = n->parent;
  while (n != nullptr && (n->kind() == nk::SERROR || n->kind() == nk::NERROR)) n = n->right;
  if (n == nullptr) return nullptr;
  if (tree* p = n->parent) {
    if (p->kind() == nk::FOR && n->kind() == nk::LOCAL_ASSIGN) n = p->left;
    while (n != nullptr && n->kind() == nk::INARRAY && n->parent != nullptr) n = n->parent;
    while (n != nullptr && n->kind() == nk::BIND && n->parent != nullptr) n = n->parent;
    if (n != nullptr && n->tstAttr(nattr::RIGHT_CHILD) && n->parent != nullptr &&
        n->parent->kind() == nk::PAIR)
      n = n->parent;
  }
  if (n != nullptr && n->kind() == nk::EROOT) return n->right;
  return n;
}

int eqEditing::setCursorBox(tree* n, int side) {
  if (n == nullptr) return 0;
  tree* current = self().getCurrentNode();
  const int32_t saved = current != nullptr ? current->position : POS_LEFT_END;
  // The node asked for, then the root's expression once.
  stream_.set_remembered(0);
  for (int attempt = 0; attempt < 2; ++attempt) {
    stream_.clear_word();
    int position = 0;
    if (SetCursorPosition(self().getCurrentNode(), side, position) == 1) n->position = position;
    tree* m = MoveCursorBox(n);
    self().setCurrentNode(m);
    if (m != nullptr && tree_contains_node(m, root())) {
      if (m != n) m->position = saved;
      return 1;
    }
    n = root() != nullptr ? root()->right : nullptr;
    if (n == nullptr) return 0;
  }
  return 0;
}

void set_region_cursor_box(eqRegion* region, tree* node, int side) {
  if (region == nullptr || node == nullptr) return;
  region->setCursorBox(node, side);
}

int eqEditing::getCursorLocation(shpRect& rect, dspGraphicsContext* measure) {
  tree* current = self().getCurrentNode();
  if (current == nullptr) return 0;
  if (current->kind() == nk::STRING && measure != nullptr) {
    shpPoint top, bottom;
    paint::string_caret_offset(measure, current, &top, &bottom);
    // The caret's x is measured from the node's left edge.
    const int32_t x = current->box.left();
    rect = shpRect(x + top.x, top.y, x + bottom.x, bottom.y);
    return 1;
  }
  rect = current->box;
  return 1;
}

shpBox eqEditing::get_marked_box() {
  tree* marked = mark_.marked_node();
  if (marked == nullptr) return shpBox();
  const shpBox b = marked->box;
  return shpBox(b.left(), b.top(), b.right(), b.bottom(), 0, 0);
}

bool eqEditing::is_inside_of_invert_sel_box(shpPoint p) const {
  if (mark_.state != eqMarkRecord::MARKED) return false;
  const tree* marked = mark_.marked_node();
  if (marked == nullptr) return false;
  const shpRect& b = marked->box;
  return p.x >= b.left() && p.x <= b.right() && p.y >= b.top() && p.y <= b.bottom();
}

int eqEditing::selected_node_kind() const {
  const tree* current = self().getCurrentNode();
  return current != nullptr ? static_cast<int>(current->NTYPE()) : 0;
}
