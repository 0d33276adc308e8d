// What the document asks of an equation at its cursor: the Delete, Copy and Cut greying, the
// math font style of the name there, the picture header its node carries, and the custom
// operator marks of its tree.
#include "display/font_styles.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

bool is(const tree* t, int kind) { return t != nullptr && t->kind() == kind; }

bool holds_component_placeholder(tree* t) {
  return t != nullptr && t->visit([](tree* n) { return n->NTYPE() == nw::GUI; });
}

// Whether a node of the kind lies between `node` (excluded) and the equation root.
bool between_it_and_root(tree* node, int kind) {
  for (tree* p = node != nullptr ? node->parent : nullptr; p != nullptr && p->kind() != nk::EROOT; p = p->parent)
    if (p->kind() == kind) return true;
  return false;
}

}  // namespace

int eqRegion::grays_delete() {
  tree* current = getCurrentNode();
  if (current == nullptr) return 0;
  if (slave_region() && current == topNode() && is(current, nk::NULLO)) return 0;
  if (!is(current, nk::NULLO) && !is(current, nk::VSTACK)) {
    tree* p = current->parent;
    while (true) {
      if (p == nullptr || p->kind() == nk::EROOT) return 0;
      if (p->kind() == nk::VSTACK) break;
      p = p->parent;
    }
  }
  for (tree* p = current; p != nullptr && p->kind() != nk::EROOT; p = p->parent)
    if (p->kind() == nk::ODISP) return 0;
  return 1;
}

int eqRegion::grays_copy() {
  tree* current = getCurrentNode();
  if (!is(current, nk::TIMES) || !is(current->parent, nk::ODISP)) return -1;
  return holds_component_placeholder(current->left) || holds_component_placeholder(current->right) ? 1 : -1;
}

int eqRegion::grays_cut(int check_delete) {
  tree* current = getCurrentNode();
  if (current == nullptr) return 1;
  if (is(current, nk::NULLO) || current->NTYPE() == nw::GUI) return 1;
  if (check_delete == 1) return 1;
  if (is(current, nk::OVALUE) || is(current, nk::VSTACK)) return 1;
  if (between_it_and_root(current, nk::ODISP) || between_it_and_root(current, nk::VSTACK)) return 1;
  return 0;
}

int eqRegion::cursor_name_style() const {
  const tree* node = getCurrentNode();
  if (node == nullptr || (node->type & NTYPE_MASK) != nw::NAME) return -1;
  return node->font_style >= 0 && node->font_style < FONT_STYLE_COUNT ? node->font_style : -1;
}

const char* eqRegion::cursor_node_text() const { return current_ != nullptr ? current_->text : nullptr; }

void eqRegion::set_cursor_node_text(char* text) {
  if (current_ == nullptr) {
    delete[] text;
    return;
  }
  delete[] current_->text;
  current_->text = text;
}

void eqRegion::clear_custom_operator_bits() {
  if (get_eqn() != nullptr) ::ClearCustomOperatorBits(get_eqn());
}
