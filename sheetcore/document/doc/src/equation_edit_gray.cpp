#include "equation_edit_gray.h"

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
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

int equation_check_delete(eqRegion& eq) {
  tree* current = eq.getCurrentNode();
  if (current == nullptr) return 0;
  if (eq.slave_region() && current == eq.topNode() && is(current, nk::NULLO)) return 0;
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

int equation_grays_copy(eqRegion& eq) {
  tree* current = eq.getCurrentNode();
  if (!is(current, nk::TIMES) || !is(current->parent, nk::ODISP)) return -1;
  return holds_component_placeholder(current->left) || holds_component_placeholder(current->right) ? 1 : -1;
}

int equation_grays_cut(eqRegion& eq, int check_delete) {
  tree* current = eq.getCurrentNode();
  if (current == nullptr) return 1;
  if (is(current, nk::NULLO) || current->NTYPE() == nw::GUI) return 1;
  if (check_delete == 1) return 1;
  if (is(current, nk::OVALUE) || is(current, nk::VSTACK)) return 1;
  if (between_it_and_root(current, nk::ODISP) || between_it_and_root(current, nk::VSTACK)) return 1;
  return 0;
}

void docDocument::ClearCustomOperatorBits() {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->get_eqn() != nullptr) ::ClearCustomOperatorBits(eq->get_eqn());
  UpdateAllViews(HINT_REDRAW);
}
