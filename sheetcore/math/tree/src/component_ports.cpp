#include "sheetmath/component_ports.h"

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

// The store lives in the component's `rewrite_info`: a SEQUENCE node whose left chain keeps the
// outputs and right chain the inputs, one INARRAY entry per port (`count` the index, right the
// kept subtree). Its parent link names the owning component, so a copied node that shares the
// pointer never takes subtrees from another node's store.

namespace {

bool is_type(const tree* t, uint32_t word) { return t && t->NTYPE() == word; }

tree* side_operand(tree* c, int side) {
  return side == component_side::INPUTS ? component_inputs(c) : component_outputs(c);
}

void set_side_operand(tree* c, int side, tree* t) {
  if (side == component_side::INPUTS)
    set_component_inputs(c, t);
  else
    set_component_outputs(c, t);
}

tree* first_cell(tree* operand) {
  if (operand && operand->kind() == nk::PARENS && is_type(operand->right, nw::INARRAY))
    return operand->right;
  return nullptr;
}

// Port i's element cell of a matrix side (row 1 for inputs, column 1 for outputs).
tree* port_cell(tree* first, int i, int side) {
  const int r = side == component_side::INPUTS ? 1 : i + 1;
  const int c = side == component_side::INPUTS ? i + 1 : 1;
  tree* element = matrix_element(first, r, c);
  if (element) return element->parent;
  // An empty cell: walk the chain the way the element lookup does.
  const int rows = first->count;
  tree* t = first;
  for (long steps = r + static_cast<long>(rows) * (c - 1) - 1; steps > 0 && t; --steps) t = t->left;
  return t;
}

// Replaces `old` in its parent's link by `replacement`.
void replace_in_parent(tree* old, tree* replacement) {
  tree* p = old->parent;
  if (!p) return;
  if (p->left == old)
    p->hangLeft(replacement);
  else if (p->right == old)
    p->hangRight(replacement);
  old->parent = nullptr;
}

tree* owned_store(const tree* c) {
  tree* s = c->get_rewrite_info();
  return s && s->parent == c ? s : nullptr;
}

tree* store_of(tree* c) {
  if (tree* s = owned_store(c)) return s;
  tree* s = buynode(nw::SEQUENCE);
  if (!s) return nullptr;
  s->parent = c;
  c->set_rewrite_info(s);
  return s;
}

tree*& chain_head(tree* store, int side) {
  return side == component_side::INPUTS ? store->Right() : store->Left();
}

tree* find_entry(tree* store, int i, int side) {
  for (tree* e = chain_head(store, side); e; e = e->left)
    if (e->count == i) return e;
  return nullptr;
}

tree* entry_of(tree* store, int i, int side) {
  if (tree* e = find_entry(store, i, side)) return e;
  tree* e = buynode(nw::INARRAY);
  if (!e) return nullptr;
  e->count = i;
  tree* head = chain_head(store, side);
  e->hangLeft(head);
  if (side == component_side::INPUTS)
    store->hangRight(e);
  else
    store->hangLeft(e);
  return e;
}

// A matrix of empty placeholders, rows x cols, in the PARENS the editor makes.
tree* placeholder_matrix(int rows, int cols) {
  tree* parens = buynode(CLOSED_PARENS);
  if (!parens) return nullptr;
  tree* prev = nullptr;
  for (int k = 0; k < rows * cols; ++k) {
    tree* cell = buynode(nw::INARRAY);
    if (!cell) {
      selltree(parens);
      return nullptr;
    }
    cell->count = rows;
    set_matrix_columns(cell, cols);
    cell->hangRight(buynullo());
    if (prev)
      prev->hangLeft(cell);
    else
      parens->hangRight(cell);
    prev = cell;
  }
  return parens;
}

struct SideBits {
  int none;
  int hidden;
};

SideBits bits_of(int side) {
  if (side == component_side::INPUTS) return {component_flags::NO_INPUTS, component_flags::INPUTS_HIDDEN};
  return {component_flags::NO_OUTPUTS, component_flags::OUTPUTS_HIDDEN};
}

// Whether `node` is `root` or lies below it.
bool lies_within(const tree* node, const tree* root) {
  for (; node != nullptr; node = node->parent)
    if (node == root) return true;
  return false;
}

bool update_side(tree* c, int side, int old_count, int new_count, ComponentPortEdits* region) {
  if (old_count == new_count) return false;
  const SideBits bits = bits_of(side);
  if (region) region->remove_error_wrappers();
  // The side's subtrees are freed or kept aside below: a cursor inside them moves out first.
  const bool cursor_inside = region != nullptr && lies_within(region->current_node(), side_operand(c, side));
  if (tree* operand = side_operand(c, side)) operand->clrAttr(nattr::HIDDEN);
  for (int i = 0; i < old_count; ++i) save_component_port(c, i, side);
  tree* fresh = new_count > 1 ? placeholder_matrix(side == component_side::INPUTS ? 1 : new_count,
                                                   side == component_side::INPUTS ? new_count : 1)
                              : buynullo();
  if (!fresh) return false;
  tree* old = side_operand(c, side);
  if (old) replace_in_parent(old, nullptr);
  set_side_operand(c, side, fresh);
  selltree(old);
  if (new_count == 0) {
    c->count |= bits.none;
  } else {
    c->count &= ~bits.none;
    for (int i = 0; i < new_count; ++i) restore_component_port(c, i, side);
  }
  if (region != nullptr && (cursor_inside || new_count > 1)) {
    // A single port's placeholder may have been replaced by the subtree it kept: the side's
    // operand as it is now.
    tree* operand = side_operand(c, side);
    if (!cursor_inside)
      if (tree* current = region->current_node()) region->leave(current);
    region->set_current_node(new_count == 0 || (c->count & bits.hidden) || operand == nullptr ? c : operand);
  }
  return true;
}

}  // namespace

tree* component_outputs(tree* c) { return c ? c->left : nullptr; }

void set_component_outputs(tree* c, tree* outputs) {
  if (c) c->hangLeft(outputs);
}

tree* component_operands(tree* c) { return c ? c->right : nullptr; }

tree* component_gui_node(tree* c) { return c && c->right ? c->right->left : nullptr; }

tree* component_inputs(tree* c) { return c && c->right ? c->right->right : nullptr; }

void set_component_inputs(tree* c, tree* inputs) {
  if (c && c->right) c->right->hangRight(inputs);
}

int component_port_count(const tree* c, int side) {
  return side == component_side::INPUTS ? component_inputs_count(c) : component_outputs_count(c);
}

tree* component_port(tree* c, int i, int side) {
  tree* operand = side_operand(c, side);
  if (!operand || i < 0) return nullptr;
  if (tree* first = first_cell(operand)) {
    const int r = side == component_side::INPUTS ? 1 : i + 1;
    const int col = side == component_side::INPUTS ? i + 1 : 1;
    return matrix_element(first, r, col);
  }
  return i == 0 ? operand : nullptr;
}

bool put_component_port(tree* c, tree* subtree, int i, int side) {
  const int n = component_port_count(c, side);
  if (!subtree || i < 0 || i >= n) return false;
  if (n == 1) {
    tree* old = side_operand(c, side);
    if (old == subtree) return true;
    if (old) replace_in_parent(old, nullptr);
    set_side_operand(c, side, subtree);
    selltree(old);
    return true;
  }
  tree* first = first_cell(side_operand(c, side));
  tree* cell = first ? port_cell(first, i, side) : nullptr;
  if (!cell) return false;
  tree* old = cell->right;
  if (old == subtree) return true;
  if (old) old->parent = nullptr;
  cell->right = nullptr;
  cell->hangRight(subtree);
  selltree(old);
  return true;
}

void save_component_port(tree* c, int i, int side) {
  if (!c) return;
  tree* store = store_of(c);
  tree* entry = store ? entry_of(store, i, side) : nullptr;
  if (!entry) return;
  tree* port = component_port(c, i, side);
  if (!port || port->kind() == nk::NULLO) {
    // An empty port keeps nothing, and forgets what an earlier change kept.
    tree* kept = entry->right;
    entry->right = nullptr;
    selltree(kept);
    return;
  }
  tree* stand_in = buynullo();
  if (!stand_in) return;
  replace_in_parent(port, stand_in);
  tree* kept = entry->right;
  entry->right = nullptr;
  selltree(kept);
  entry->hangRight(port);
}

void restore_component_port(tree* c, int i, int side) {
  if (!c) return;
  tree* store = store_of(c);
  tree* entry = store ? entry_of(store, i, side) : nullptr;
  if (!entry || !entry->right) return;
  tree* kept = entry->right;
  entry->right = nullptr;
  kept->parent = nullptr;
  if (!put_component_port(c, kept, i, side)) entry->hangRight(kept);
}

bool component_port_kept(const tree* c, int i, int side) {
  tree* store = c ? owned_store(c) : nullptr;
  tree* entry = store ? find_entry(store, i, side) : nullptr;
  return entry && entry->right;
}

void free_component_port_store(tree* c) {
  tree* store = c ? owned_store(c) : nullptr;
  if (!store) return;
  c->set_rewrite_info(nullptr);
  store->parent = nullptr;
  selltree(store);
}

bool update_component_ports(tree* c, ComponentPortEdits* region) {
  tree* gui = component_gui_node(c);
  if (!gui || gui->NTYPE() != nw::GUI) return false;
  const int old_in = component_inputs_count(c);
  const int old_out = component_outputs_count(c);
  int n_in = 0, n_out = 0;
  if (!GetNumInputsOutputs(gui, n_in, n_out)) return false;
  if (n_in < 0 || n_out < 0) return false;
  const bool outputs = update_side(c, component_side::OUTPUTS, old_out, n_out, region);
  const bool inputs = update_side(c, component_side::INPUTS, old_in, n_in, region);
  return outputs || inputs;
}

bool toggle_component_placeholders(tree* c, ComponentPortEdits* region) {
  if (!component_outputs(c)) return false;
  c->count ^= component_flags::INPUTS_HIDDEN | component_flags::OUTPUTS_HIDDEN;
  if (region) region->set_current_node(c);
  return true;
}
