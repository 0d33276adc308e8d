// The order in which the cursor and the tree walks visit the operands of nodes with more than
// two places to fill.
#pragma once

#include <cstdint>
#include <functional>

class tree;

// Operands of multi-operand nodes. A path is (depth << 4) | bits, bit depth-1 the first link
// taken from the top node (1 right, 0 left).
int operand_path_of(const tree* node, const tree* top);
tree* operand_at_path(tree* top, int path);
bool is_multi_operand_node(uint32_t type);
tree* multi_operand_first(uint32_t type, tree* top);
tree* multi_operand_adjacent(uint32_t type, int forward, tree* operand, tree* top);
// Visits nodes in the order the cursor takes operands. The visitor gets (node, depth, event):
// event 0 a node, 1 an answer display entered, 2 one left.
using OperandVisitor = std::function<void(tree*, int, int)>;
void walk_in_operand_order(tree* node, int depth, const OperandVisitor& visit);
