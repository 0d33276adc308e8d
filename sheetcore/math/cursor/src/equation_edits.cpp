// Cut, delete and insertion at the cursor, and the record of an edit.
#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// Matrices made at the cursor hold at most this many elements.
constexpr long kMaxMatrixElements = 1000000;

// Hangs `replacement` where `node` hangs under its parent; false without a parent.
bool put_in_place(tree* node, tree* replacement) {
  tree* p = node->parent;
  if (p == nullptr) return false;
  if (p->right == node)
    p->hangRight(replacement);
  else if (p->left == node)
    p->hangLeft(replacement);
  else
    return false;
  node->parent = nullptr;
  return true;
}

}  // namespace

tree* eqEditing::replace_with_placeholder(tree* node) {
  if (node == nullptr || node == root()) return nullptr;
  tree* placeholder = buynullo();
  if (placeholder == nullptr) return nullptr;
  if (!put_in_place(node, placeholder)) {
    sellnode(placeholder);
    return nullptr;
  }
  placeholder->pos_at_left();
  self().setCurrentNode(placeholder);
  mark_.clear();
  rebuild_stream(placeholder);
  editing_change_made(placeholder, 1);
  return node;
}

int eqEditing::delete_key_cmd() {
  tree* target = mark_.state >= 0 ? mark_.marked_node() : nullptr;
  if (target == nullptr) target = self().getCurrentNode();
  if (target == nullptr || target->kind() == nk::NULLO) return 0;
  tree* old = replace_with_placeholder(target);
  if (old == nullptr) return 0;
  selltree(old);
  return 1;
}

namespace {

// Answers, whole definitions and evaluations, and anything inside an answer display, are not
// cut from inside an equation.
bool equation_edits_uncuttable(const tree* t) {
  switch (t->NTYPE()) {
    case nw::NULLO:
    case nw::DEFINE:
    case nw::GLOBEQ:
    case nw::COMPUTE:
    case nw::OVALUE:
    case nw::ODISP:
    case nw::VSTACK: return true;
    default: break;
  }
  for (const tree* a = t->parent; a != nullptr; a = a->parent)
    if (a->NTYPE() == nw::ODISP) return true;
  return false;
}

}  // namespace

namespace equation_edits {

// An equation delivered with the e-book being read may not be cut at its top, nor anywhere in
// an expression a reader may not edit; the status line says why.
bool refused_in_ebook(eqRegion& r) {
  docDocument* doc = r.document();
  tree* current = r.getCurrentNode();
  tree* top = r.topNode();
  if (doc == nullptr || !doc->is_handbook() || current == nullptr || top == nullptr || !r.origional_handbook_region())
    return false;
  if (top->ReaderEditable() && current != top) return false;
  set_busy_status_message(current->ReaderEditable() || current->kind() == nk::NULLO ? "NoCuttingOriginal"
                                                                                    : "NoEditsAllowedHere");
  return true;
}

}  // namespace equation_edits

int eqEditing::incut_cmd(int skip_reader_check) {
  if (skip_reader_check == 0 && equation_edits::refused_in_ebook(self())) return 0;
  tree* target = mark_.state == eqMarkRecord::MARKED ? mark_.marked_node() : nullptr;
  if (target == nullptr) target = self().getCurrentNode();
  if (target == nullptr || equation_edits_uncuttable(target)) return 0;
  self().record_undo();
  tree* old = replace_with_placeholder(target);
  if (old == nullptr) return 0;
  selltree(cut_);
  cut_ = old;
  return 1;
}

tree* eqEditing::take_cut_tree() {
  tree* t = cut_;
  cut_ = nullptr;
  return t;
}

tree* eqEditing::prepareForCopy() {
  tree* source = mark_.state == eqMarkRecord::MARKED ? mark_.marked_node() : nullptr;
  if (source == nullptr) source = self().getCurrentNode();
  if (source == nullptr || source->kind() == nk::EROOT) return nullptr;
  tree* copy = copytree(source);
  if (copy != nullptr) copy->parent = nullptr;
  return copy;
}

int eqEditing::insert_tree_in_NULLO(tree* t, int side) {
  tree* current = self().getCurrentNode();
  if (t == nullptr || current == nullptr || current->kind() != nk::NULLO) return 0;
  if (!put_in_place(current, t)) return 0;
  sellnode(current);
  if (side == SIDE_LEFT)
    t->pos_at_left();
  else
    t->pos_at_right();
  self().setCurrentNode(t);
  rebuild_stream(t);
  editing_change_made(t, 1);
  return 1;
}

int eqEditing::make_array(tree* node, int rows, int columns) {
  if (node == nullptr || node->kind() != nk::NULLO || node->parent == nullptr) return 0;
  if (rows < 1 || columns < 1 || static_cast<long>(rows) * columns > kMaxMatrixElements) return 0;
  tree* parens = buynode(CLOSED_PARENS);
  if (parens == nullptr) return 0;
  const long cells = static_cast<long>(rows) * columns;
  tree* first = nullptr;
  tree* last = nullptr;
  for (long i = 0; i < cells; ++i) {
    tree* cell = buynode(nw::INARRAY);
    tree* element = buynullo();
    if (cell == nullptr || element == nullptr) {
      sellnode(cell);
      sellnode(element);
      selltree(first);
      sellnode(parens);
      return 0;
    }
    element->pos_at_left();
    cell->hangRight(element);
    if (last == nullptr)
      first = cell;
    else
      last->hangLeft(cell);
    last = cell;
  }
  first->count = rows;
  set_matrix_columns(first, columns);
  parens->hangRight(first);
  if (!put_in_place(node, parens)) {
    selltree(parens);
    return 0;
  }
  sellnode(node);
  tree* start = matrix_element(first, 1, 1);
  self().setCurrentNode(start);
  rebuild_stream(start);
  editing_change_made(parens, 1);
  return 1;
}

namespace equation_edits {

// Whether the edit at node lies in the unit placeholder of the evaluation's answer.
bool in_unit_placeholder(const tree* node) {
  for (const tree* n = node; n != nullptr && n->parent != nullptr; n = n->parent)
    if (n->parent->NTYPE() == nw::OVALUE) return n->parent->right == n;
  return false;
}

// The displayed answer below the evaluation, or null.
const tree* shown_answer(const tree* top) {
  if (top == nullptr || top->NTYPE() != nw::COMPUTE || top->right == nullptr) return nullptr;
  return top->right->NTYPE() == nw::OVALUE ? top->right->left : nullptr;
}

}  // namespace equation_edits

void eqEditing::editing_change_made(tree* node, int flag) {
  eqRegion& r = self();
  r.or_status(node != nullptr && equation_edits::in_unit_placeholder(node) ? eqRegion::UNITS_CHANGED
                                                                             : eqRegion::CHANGED);
  if (r.is_interrupted()) r.set_interrupted(false);
  // The old answer goes with the edit; the stops are built again without its nodes.
  if (equation_edits::shown_answer(r.topNode()) != nullptr) {
    r.BlowAwayOldAnswer();
    rebuild_stream(r.getCurrentNode());
  }
  r.indicate_edited();
  tree* top = r.get_eqn() != nullptr ? r.get_eqn()->right : nullptr;
  r.SetFlag(top != nullptr && top->kind() != nk::NULLO ? 0u : 1u, 0x1u);
  if (docDocument* doc = r.document()) doc->document_changed(1);
  if (node != nullptr) stream_.set_current(r.getCurrentNode());
  if (flag != 0) r.pack_and_invalidate(0);
}

int eqEditing::DeleteForCut_eq() {
  tree* current = self().getCurrentNode();
  tree* top = self().topNode();
  if (current != nullptr && (current == top || current->NTYPE() == nw::PLOT)) return 1;
  if (mark_.state == eqMarkRecord::PENDING_DELETE)
    delete_key_cmd();
  else
    incut_cmd(0);
  self().invalidate_self(1);
  return 0;
}

void eqEditing::clear_delete_state() {
  delete_state_ = 0;
  if (!mark_.complete())
    mark_.state = eqMarkRecord::NONE;
  else if (mark_.state == eqMarkRecord::PENDING_DELETE)
    mark_.state = eqMarkRecord::MARKED;
  self().invalidate_window_rect(1);
}
