// The order in which the cursor and the tree walks visit the operands of nodes with more than
// two places to fill (integrals, limits, graphs, program loops ...), and the walk itself.
#pragma once

#include <cstdint>

class tree;

// What walk_in_operand_order tells as it goes.
class OperandWalkVisitor {
 public:
  virtual ~OperandWalkVisitor() = default;
  virtual void visit(tree* node, int depth) = 0;
  // Around the operands of an answer display (ODISP).
  virtual void enter_answer(tree* /*odisp*/) {}
  virtual void leave_answer(tree* /*odisp*/) {}
};

// The look-up key of polar graphs (a PLOT whose format is polar).
constexpr int64_t POLAR_PLOT_KEY = -999999;

// An operand's place below a top node: depth << 4 | link bits, bit k the link taken k levels
// above the operand (1 right, 0 left).
int operand_path_of(const tree* node, const tree* top);
// The node at a path below top; null when a link on the way is missing.
tree* operand_at_path(tree* top, int path);

// Whether the type (NTYPE, or an operator code, or POLAR_PLOT_KEY) has an operand order.
bool is_multi_operand_node(int64_t type);
// The first operand of the order below top, or null.
tree* multi_operand_first(int64_t type, tree* top);
// The operand after (forward) or before `operand` in the order; null past either end. An
// operand outside the order gives the first one forwards and null backwards.
tree* multi_operand_adjacent(int64_t type, int forward, tree* operand, tree* top);

// Visits node and its operands: ordered operands in their order (nothing else below), matrix
// elements column by column, otherwise left then right. Iterative: any depth.
void walk_in_operand_order(tree* node, int depth, OperandWalkVisitor& visitor);
