#include "sheetmath/tree_shape.h"

#include <unordered_set>
#include <vector>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

// The operators that always hold an operand on each side their kind has one: without it the
// engine and the editor would follow a null link.
bool needs_its_operands(int kind) {
  switch (kind) {
    case nk::SUBSCRIPT: case nk::POWER: case nk::TIMES: case nk::DIVIDE: case nk::MINUS: case nk::PLUS:
    case nk::DEFINE: case nk::GLOBEQ: case nk::LOCAL_ASSIGN: case nk::RANGE: case nk::GTHAN: case nk::LTHAN:
    case nk::EQUALS: case nk::GTEQ: case nk::LTEQ: case nk::NOTEQUALS: case nk::CROSSPROD: case nk::MATCOL:
    case nk::IDIVIDE: case nk::AND: case nk::OR: case nk::XOR: case nk::KRONECKER: case nk::NTHROOT:
    case nk::UMINUS: case nk::SQRT: case nk::ABSVAL: case nk::NOT: case nk::FACTORIAL: case nk::CONJUGATE:
    case nk::TRANSPOSE: case nk::VECTORIZE:
      return true;
    default:
      return false;
  }
}

bool is_error_wrapper(const tree& n) { return n.kind() == nk::SERROR || n.kind() == nk::NERROR; }

}  // namespace

bool operands_fit_kind(const tree& n, const tree* left, const tree* right) {
  const bool has_left = (n.type & HAS_LEFT_OPERAND) != 0;
  const bool has_right = (n.type & HAS_RIGHT_OPERAND) != 0;
  if ((left != nullptr && !has_left) || (right != nullptr && !has_right)) return false;
  return !needs_its_operands(n.kind()) || ((!has_left || left != nullptr) && (!has_right || right != nullptr));
}

bool tree_shape_sound(const tree* root) {
  if (root == nullptr) return true;
  std::unordered_set<const tree*> seen;
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* n = stack.back();
    stack.pop_back();
    if (!seen.insert(n).second || n->kind() >= NODE_KIND_COUNT) return false;
    const tree* left = is_error_wrapper(*n) ? nullptr : n->left;
    if (!operands_fit_kind(*n, left, n->right)) return false;
    for (const tree* child : {left, static_cast<const tree*>(n->right)}) {
      if (child == nullptr) continue;
      if (child->parent != n) return false;
      stack.push_back(child);
    }
  }
  return true;
}
