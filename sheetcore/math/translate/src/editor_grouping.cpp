// Trees built by a translation grouped as the editor groups what is typed.
#include <vector>

#include "sheetmath/cell_to_tree.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace editor_grouping {

// An operator of the four arithmetic kinds that carries no group bits of its own.
bool is_plain_arithmetic(const tree* t) {
  if (t == nullptr || (t->type & STICKY_MASK) != 0) return false;
  const int k = t->kind();
  return k == nk::PLUS || k == nk::MINUS || k == nk::TIMES || k == nk::DIVIDE;
}

}  // namespace editor_grouping

bool editor_regroups_operand(const tree* op, const tree* operand, bool right) {
  using editor_grouping::is_plain_arithmetic;
  if (!is_plain_arithmetic(op) || !is_plain_arithmetic(operand)) return false;
  const int outer = precedence_of(op->type);
  const int inner = precedence_of(operand->type);
  return right ? inner <= outer : inner < outer;
}

int parenthesize_for_editor(tree* top) {
  int added = 0;
  std::vector<tree*> stack;
  if (top != nullptr) stack.push_back(top);
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    for (const bool right : {false, true}) {
      tree* operand = right ? t->right : t->left;
      // An error wrapper's left link names the node it blames, which hangs elsewhere.
      if (operand == nullptr || (!right && (t->kind() == nk::SERROR || t->kind() == nk::NERROR))) continue;
      stack.push_back(operand);
      if (!editor_regroups_operand(t, operand, right)) continue;
      tree* parens = buynode(CLOSED_PARENS);
      if (parens == nullptr) return added;
      if (right) t->hangRight(parens);
      else t->hangLeft(parens);
      parens->hangRight(operand);
      ++added;
    }
  }
  return added;
}
