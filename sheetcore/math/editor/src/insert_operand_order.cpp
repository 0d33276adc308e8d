// The order in which the cursor and the tree walks visit the operands of nodes with more than
// two places to fill.
#include <array>
#include <initializer_list>
#include <vector>

#include "sheetmath/eq_insert.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace {

constexpr int64_t kPolarPlotKey = -999999;

struct OrderRow {
  int64_t key;
  std::vector<int> paths;
};

const std::vector<OrderRow>& order_rows() {
  static const std::vector<OrderRow> rows{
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
      {kPolarPlotKey, {0x43, 0x42, 0x21, 0x23, 0x41, 0x40}},
      {nk::WHILE, {0x11, 0x10}},
      {nk::LOOMWORK, {0x10, 0x22, 0x23}},
      {nk::MIXEDNUM, {0x10, 0x22, 0x23}},
  };
  return rows;
}

const OrderRow* find_row(int64_t type) {
  for (const OrderRow& row : order_rows())
    if (row.key == type || (type >= 0 && row.key == (type & 0x7F))) return &row;
  return nullptr;
}

}  // namespace

void walk_in_operand_order(tree* node, int depth, const OperandVisitor& visit) {
  if (node == nullptr) return;
  visit(node, depth, 0);
  int64_t key = node->NTYPE();
  if (node->NTYPE() == nw::PLOT && plot_graph_kind(node) != 0) key = kPolarPlotKey;
  if (const OrderRow* row = find_row(key)) {
    for (int path : row->paths) walk_in_operand_order(operand_at_path(node, path), depth + 1, visit);
    return;
  }
  if (node->kind() == nk::PARENS && node->right != nullptr && node->right->NTYPE() == nw::INARRAY) {
    for (tree* cell = node->right; cell != nullptr && cell->NTYPE() == nw::INARRAY; cell = cell->left)
      walk_in_operand_order(cell->right, depth + 1, visit);
    return;
  }
  const bool answer = node->kind() == nk::ODISP;
  if (answer) visit(node, depth, 1);
  if (node->type & HAS_LEFT_OPERAND) walk_in_operand_order(node->left, depth + 1, visit);
  if (node->type & HAS_RIGHT_OPERAND) walk_in_operand_order(node->right, depth + 1, visit);
  if (answer) visit(node, depth, 2);
}
