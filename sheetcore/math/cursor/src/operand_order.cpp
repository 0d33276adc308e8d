#include "sheetmath/operand_order.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace {

constexpr int64_t kPolarPlotOrderKey = -999999;

struct OperandOrderRow {
  int64_t key;
  std::vector<int> paths;
};

const std::vector<OperandOrderRow>& operand_order_rows() {
  static const std::vector<OperandOrderRow> rows{
      {nk::INFIX, {0x10, 0x22, 0x23}},
      {nk::TREE_INFIX, {0x10, 0x22, 0x23}},
      {nk::FOR, {0x22, 0x23, 0x10}},
      {nw::INTEGRAL, {0x20, 0x21, 0x23, 0x22}},
      {nw::NTH_DERIVATIVE, {0x22, 0x10, 0x23}},
      {nw::VBINDSUM, {0x22, 0x20, 0x21, 0x23}},
      {nw::VBINDPROD, {0x22, 0x20, 0x21, 0x23}},
      {nw::INDEFINTG, {0x11, 0x10}},
      {nw::LIMIT, {0x22, 0x10, 0x23}},
      {nw::LIMITPLUS, {0x22, 0x10, 0x23}},
      {nw::LIMITMIN, {0x22, 0x10, 0x23}},
      {nw::PLOT, {0x40, 0x43, 0x21, 0x42, 0x41, 0x49, 0x4A, 0x23, 0x4B, 0x48}},
      {kPolarPlotOrderKey, {0x43, 0x42, 0x21, 0x23, 0x41, 0x40}},
      {nk::WHILE, {0x11, 0x10}},
      {nk::LOOMWORK, {0x10, 0x22, 0x23}},
      {nk::MIXEDNUM, {0x10, 0x22, 0x23}},
  };
  return rows;
}

const OperandOrderRow* find_operand_order_row(int64_t type) {
  for (const OperandOrderRow& row : operand_order_rows())
    if (row.key == type || (type >= 0 && row.key == (type & 0x7F))) return &row;
  return nullptr;
}

}  // namespace

int operand_path_of(const tree* node, const tree* top) {
  int bits = 0;
  int steps = 0;
  for (const tree* n = node; n != nullptr; n = n->parent, ++steps) {
    if (n->tstAttr(nattr::RIGHT_CHILD) && steps < 4) bits |= 1 << steps;
    if (n->parent == nullptr || n->parent == top) break;
  }
  return bits + ((steps + 1) << 4);
}

tree* operand_at_path(tree* top, int path) {
  const int depth = path >> 4;
  tree* n = top;
  for (int level = depth - 1; level >= 0 && n != nullptr; --level)
    n = (path >> level) & 1 ? n->right : n->left;
  return n;
}

bool is_multi_operand_node(uint32_t type) { return find_operand_order_row(type & NTYPE_MASK) != nullptr; }

tree* multi_operand_first(uint32_t type, tree* top) {
  const OperandOrderRow* row = find_operand_order_row(type & NTYPE_MASK);
  return row != nullptr ? operand_at_path(top, row->paths.front()) : nullptr;
}

tree* multi_operand_adjacent(uint32_t type, int forward, tree* operand, tree* top) {
  const OperandOrderRow* row = find_operand_order_row(type & NTYPE_MASK);
  if (row == nullptr || operand == nullptr) return nullptr;
  const int path = operand_path_of(operand, top);
  int index = -1;
  for (size_t i = 0; i < row->paths.size(); ++i)
    if (row->paths[i] == path && operand_at_path(top, path) == operand) index = static_cast<int>(i);
  if (forward) {
    const size_t next = static_cast<size_t>(index + 1);
    return next < row->paths.size() ? operand_at_path(top, row->paths[next]) : nullptr;
  }
  return index > 0 ? operand_at_path(top, row->paths[static_cast<size_t>(index - 1)]) : nullptr;
}

void walk_in_operand_order(tree* node, int depth, const OperandVisitor& visit) {
  // An explicit stack: trees of any depth. A pending answer display is left after its operands.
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
    tree* n = s.node;
    if (s.leave_answer) {
      visit(n, s.depth, 2);
      continue;
    }
    visit(n, s.depth, 0);
    operands.clear();
    int64_t key = n->NTYPE();
    if (n->NTYPE() == nw::PLOT && plot_graph_kind(n) != 0) key = kPolarPlotOrderKey;
    if (const OperandOrderRow* row = find_operand_order_row(key)) {
      for (int path : row->paths) operands.push_back(operand_at_path(n, path));
    } else if (n->kind() == nk::PARENS && n->right != nullptr && n->right->NTYPE() == nw::INARRAY) {
      for (tree* cell = n->right; cell != nullptr && cell->NTYPE() == nw::INARRAY; cell = cell->left)
        operands.push_back(cell->right);
    } else {
      if (n->kind() == nk::ODISP) {
        visit(n, s.depth, 1);
        pending.push_back({n, s.depth, true});
      }
      if (n->type & HAS_LEFT_OPERAND) operands.push_back(n->left);
      if (n->type & HAS_RIGHT_OPERAND) operands.push_back(n->right);
    }
    for (auto it = operands.rbegin(); it != operands.rend(); ++it) pending.push_back({*it, s.depth + 1, false});
  }
}
