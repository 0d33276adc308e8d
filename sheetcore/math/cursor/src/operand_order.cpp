// The operand-order table and the walk that follows it.
#include "sheetmath/operand_order.h"

#include <array>
#include <span>
#include <vector>

#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace {

struct OrderEntry {
  int64_t key;  // a node type word, an operator code, or POLAR_PLOT_KEY
  std::array<uint16_t, 10> paths;
  int count;
};

// Searched in this order.
constexpr OrderEntry kOrders[] = {
    {83, {0x10, 0x22, 0x23}, 3},                                                  // INFIX
    {84, {0x10, 0x22, 0x23}, 3},                                                  // TREE_INFIX
    {79, {0x22, 0x23, 0x10}, 3},                                                  // FOR
    {0xC925, {0x20, 0x21, 0x23, 0x22}, 4},                                        // INTEGRAL
    {0xC93E, {0x22, 0x10, 0x23}, 3},                                              // NTH-DERIVATIVE
    {0xC940, {0x22, 0x20, 0x21, 0x23}, 4},                                        // VBINDSUM
    {0xC941, {0x22, 0x20, 0x21, 0x23}, 4},                                        // VBINDPROD
    {0xC943, {0x11, 0x10}, 2},                                                    // INDEFINTG
    {0xC944, {0x22, 0x10, 0x23}, 3},                                              // LIMIT
    {0xC945, {0x22, 0x10, 0x23}, 3},                                              // LIMITPLUS
    {0xC946, {0x22, 0x10, 0x23}, 3},                                              // LIMITMIN
    {0xC119, {0x40, 0x43, 0x21, 0x42, 0x41, 0x49, 0x4A, 0x23, 0x4B, 0x48}, 10},  // X-Y graph
    {POLAR_PLOT_KEY, {0x43, 0x42, 0x21, 0x23, 0x41, 0x40}, 6},                    // polar graph
    {74, {0x11, 0x10}, 2},                                                        // WHILE
    {94, {0x10, 0x22, 0x23}, 3},                                                  // LOOMWORK
    {100, {0x10, 0x22, 0x23}, 3},                                                 // MIXEDNUM
};

const OrderEntry* entry_of(int64_t type) {
  // A type word is looked up without its group bits (sticky operators carry 0x3000).
  if (type >= 0) type &= NTYPE_MASK;
  for (const OrderEntry& e : kOrders)
    if (e.key == type || (type >= 0 && e.key == (type & KIND_MASK))) return &e;
  return nullptr;
}

std::span<const uint16_t> paths_of(const OrderEntry& e) { return {e.paths.data(), static_cast<size_t>(e.count)}; }

// The key a node is looked up under.
int64_t key_of(const tree* node) {
  if (node->NTYPE() == nw::PLOT && plot_graph_kind(node) == 1) return POLAR_PLOT_KEY;
  return node->NTYPE();
}

bool is_matrix(const tree* node) {
  return node->kind() == nk::PARENS && node->right != nullptr && node->right->kind() == nk::INARRAY;
}

}  // namespace

int operand_path_of(const tree* node, const tree* top) {
  int bits = 0;
  int steps = 0;
  for (const tree* n = node; n != nullptr; n = n->parent, ++steps) {
    if (n->tstAttr(nattr::RIGHT_CHILD)) bits |= 1 << steps;
    if (n->parent == nullptr || n->parent == top) break;
  }
  return bits + ((steps + 1) << 4);
}

tree* operand_at_path(tree* top, int path) {
  tree* n = top;
  for (int level = (path >> 4) - 1; level >= 0 && n != nullptr; --level)
    n = ((path >> level) & 1) != 0 ? n->right : n->left;
  return n;
}

bool is_multi_operand_node(int64_t type) { return entry_of(type) != nullptr; }

tree* multi_operand_first(int64_t type, tree* top) {
  const OrderEntry* e = entry_of(type);
  return e != nullptr && top != nullptr ? operand_at_path(top, e->paths[0]) : nullptr;
}

tree* multi_operand_adjacent(int64_t type, int forward, tree* operand, tree* top) {
  const OrderEntry* e = entry_of(type);
  if (e == nullptr || top == nullptr) return nullptr;
  const int path = operand != nullptr ? operand_path_of(operand, top) : -1;
  int index = -1;
  for (int i = 0; i < e->count; ++i)
    if (e->paths[i] == path) index = i;
  if (index < 0) return forward != 0 ? operand_at_path(top, e->paths[0]) : nullptr;
  const int next = forward != 0 ? index + 1 : index - 1;
  if (next < 0 || next >= e->count) return nullptr;
  return operand_at_path(top, e->paths[next]);
}

void walk_in_operand_order(tree* node, int depth, OperandWalkVisitor& visitor) {
  struct Step {
    tree* node;
    int depth;
    bool leave_answer;
  };
  std::vector<Step> pending{{node, depth, false}};
  std::vector<tree*> operands;
  while (!pending.empty()) {
    const Step s = pending.back();
    pending.pop_back();
    if (s.node == nullptr) continue;
    if (s.leave_answer) {
      visitor.leave_answer(s.node);
      continue;
    }
    tree* n = s.node;
    visitor.visit(n, s.depth);
    operands.clear();
    if (const OrderEntry* e = entry_of(key_of(n))) {
      for (uint16_t path : paths_of(*e)) operands.push_back(operand_at_path(n, path));
    } else if (is_matrix(n)) {
      for (tree* element = n->right; element != nullptr && element->kind() == nk::INARRAY; element = element->left)
        operands.push_back(element->right);
    } else {
      if (n->kind() == nk::ODISP) {
        visitor.enter_answer(n);
        pending.push_back({n, s.depth, true});
      }
      if ((n->type & HAS_LEFT_OPERAND) != 0) operands.push_back(n->left);
      if ((n->type & HAS_RIGHT_OPERAND) != 0) operands.push_back(n->right);
    }
    for (auto it = operands.rbegin(); it != operands.rend(); ++it) pending.push_back({*it, s.depth + 1, false});
  }
}
