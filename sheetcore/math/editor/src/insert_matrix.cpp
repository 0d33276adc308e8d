// Matrices in equations: the element chain below the matrix parenthesis, element positions, the
// size checks of the insert-matrix dialog, and growing or shrinking by rows and columns.
#include <algorithm>
#include <vector>

#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr long kMaxInsertedElements = 100;

tree* matrix_of(tree* node) {
  for (tree* a = node; a != nullptr; a = a->parent)
    if (is_matrix_node(a)) return a;
  return nullptr;
}

// The element nodes of a matrix in chain order.
std::vector<tree*> chain_of(tree* matrix) {
  std::vector<tree*> cells;
  for (tree* c = matrix->right; c != nullptr && c->type == nw::INARRAY; c = c->left) cells.push_back(c);
  return cells;
}

tree* new_element() {
  tree* cell = buynode(nw::INARRAY);
  tree* empty = buynullo();
  if (cell == nullptr || empty == nullptr) {
    sellnode(cell);
    sellnode(empty);
    return nullptr;
  }
  empty->pos_at_left();
  cell->hangRight(empty);
  return cell;
}

// Links the chain again below the matrix node, in order, with the counts in every element.
void relink(tree* matrix, const std::vector<tree*>& cells, int rows, int cols) {
  for (tree* c : cells) c->left = nullptr;
  matrix->hangRight(cells.empty() ? nullptr : cells.front());
  for (size_t i = 0; i + 1 < cells.size(); ++i) cells[i]->hangLeft(cells[i + 1]);
  for (tree* c : cells) {
    c->count = rows;
    set_matrix_columns(c, cols);
  }
}

// The first element node of the matrix an element node belongs to (it holds the counts).
tree* first_cell(tree* cell) {
  while (cell->parent != nullptr && cell->parent->type == nw::INARRAY && cell->parent->left == cell) cell = cell->parent;
  return cell;
}

}  // namespace

bool is_matrix_node(const tree* node) {
  return node != nullptr && node->type == CLOSED_PARENS && node->right != nullptr && node->right->type == nw::INARRAY;
}

tree* input_array_entry(tree* node) {
  if (is_matrix_node(node)) return node->right;
  for (tree* a = node; a != nullptr; a = a->parent)
    if (a->type == nw::INARRAY) return a;
  return nullptr;
}

bool matrix_entry_position(tree* node, int& row, int& col) {
  tree* cell = input_array_entry(node);
  if (cell == nullptr) return false;
  int k = 0;
  tree* first = cell;
  while (first->parent != nullptr && first->parent->type == nw::INARRAY) {
    first = first->parent;
    ++k;
  }
  const int rows = first->count > 0 ? first->count : 1;
  row = k % rows;
  col = k / rows;
  return true;
}

bool matrix_delete_allowed(tree* node, int del_rows, int del_cols) {
  tree* cell = input_array_entry(node);
  if (cell == nullptr || del_rows > 0 || del_cols > 0) return false;
  cell = first_cell(cell);
  int r = 0;
  int c = 0;
  matrix_entry_position(node, r, c);
  const int rows = matrix_rows(cell);
  const int cols = matrix_cols(cell);
  return rows + del_rows > 0 && cols + del_cols > 0 &&
         static_cast<long>(rows + del_rows) * (cols + del_cols) > 1 && rows >= r - del_rows && cols >= c - del_cols;
}

bool matrix_insert_allowed(tree* node, int ins_rows, int ins_cols) {
  tree* cell = input_array_entry(node);
  if (cell == nullptr || ins_rows < 0 || ins_cols < 0) return false;
  cell = first_cell(cell);
  return static_cast<long>(matrix_cols(cell) + ins_cols) * (matrix_rows(cell) + ins_rows) <= kMaxInsertedElements;
}

int eqRegion::resize_array(tree* t, int row_change, int col_change) {
  tree* matrix = matrix_of(t);
  if (matrix == nullptr || getCurrentNode() == nullptr) return 0;
  setCurrentNode(matrix);
  const bool whole = t == matrix;
  std::vector<tree*> cells = chain_of(matrix);
  if (cells.empty()) return 0;
  const int rows = cells.front()->count;
  const int cols = matrix_columns(cells.front());
  int r = 0;
  int c = 0;
  if (!whole) matrix_entry_position(t, r, c);
  if (rows + row_change < 1 || cols + col_change < 1) return 0;
  std::vector<tree*> dropped;
  auto insert_at = [&](size_t at, int count) {
    for (int i = 0; i < count; ++i) {
      tree* cell = new_element();
      if (cell == nullptr) return;
      cells.insert(cells.begin() + static_cast<long>(std::min(at, cells.size())), cell);
    }
  };
  auto erase_at = [&](size_t at, int count) {
    for (int i = 0; i < count && at < cells.size(); ++i) {
      dropped.push_back(cells[at]);
      cells.erase(cells.begin() + static_cast<long>(at));
    }
  };
  const int new_rows = rows + row_change;
  if (row_change != 0) {
    for (int j = 0; j < cols; ++j) {
      const size_t at = static_cast<size_t>(j) * new_rows + r;
      if (row_change < 0)
        erase_at(at, -row_change);
      else
        insert_at(whole ? static_cast<size_t>(j) * new_rows : at + 1, row_change);
    }
  }
  if (col_change < 0) {
    erase_at(static_cast<size_t>(new_rows) * c, -col_change * new_rows);
  } else if (col_change > 0) {
    insert_at(whole ? 0 : static_cast<size_t>(new_rows) * (c + 1), col_change * new_rows);
  }
  relink(matrix, cells, new_rows, cols + col_change);
  for (tree* cell : dropped) {
    cell->left = nullptr;
    cell->parent = nullptr;
    selltree(cell);
  }
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
  editing_change_made(matrix, 1);
  return 0;
}
