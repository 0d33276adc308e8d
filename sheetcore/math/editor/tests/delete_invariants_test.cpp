// Many delete keys at every stop of many equations: the tree stays linked both ways, holds no
// operand where its kind has none, and the cursor stays inside it.
#include <random>

#include "delete_fixture.h"

namespace {

using DeleteInvariants = DeleteTest;

// The first fault found in the tree below the root, or "".
std::string tree_fault(const tree* root, const tree* current) {
  bool current_seen = current == nullptr;
  std::vector<const tree*> pending{root};
  long count = 0;
  while (!pending.empty()) {
    const tree* n = pending.back();
    pending.pop_back();
    if (++count > 100000) return "cycle";
    if (n == current) current_seen = true;
    for (const tree* child : {n->left, n->right}) {
      if (child == nullptr) continue;
      if (child->parent != n) return std::string("parent link of ") + print_tree(child);
      pending.push_back(child);
    }
    if (n->kind() == nk::INARRAY) continue;  // matrix elements chain on the left
    if ((n->type & HAS_LEFT_OPERAND) == 0 && n->left != nullptr) return "left operand of " + print_tree(n);
    if ((n->type & HAS_RIGHT_OPERAND) == 0 && n->right != nullptr) return "right operand of " + print_tree(n);
    if (n != root && is_binary_node(n) && (n->left == nullptr || n->right == nullptr))
      return "missing operand of " + print_tree(n);
  }
  return current_seen ? "" : "cursor outside the tree";
}

TEST_F(DeleteInvariants, RandomKeysAtEveryStop) {
  const char* trees[] = {
      "(PLUS a (TIMES b c))",
      "(SEQUENCE (PLUS a b) (PLUS c (TIMES d e)))",
      "(OPHOLDER (UMINUS - a) (FACTORIAL b -))",
      "(POWER (PARENS - (TIMES a b)) (PLUS n _))",
      "(DEFINE (PAIR f (PARENS - x)) (DIVIDE (PLUS x 1) (SQRT - (MINUS x _))))",
      "(COMPUTE (SUBSCRIPT x 1) (TIMES 5 m))",
      "(PLUS (MATRIX 2 1 a _) (SUM i (POWER i 2)))",
      "(OPHOLDER (OPHOLDER a b) (IDIVIDE c (FACTORIAL _ -)))",
      "(SEQUENCE (SEQUENCE a (TIMES b c)) (POWER d (UMINUS - e)))",
      "(MINUS (PLUS (TIMES a (OPHOLDER b c)) d) (PAIR g (PARENS - (SEQUENCE y z))))",
      "(PLUS (VBINDSUM _ x) (INTEGRAL a b))",
      "(DEFINE f (PLUS \"ab\" (CONJUGATE x -)))",
      "(COMPUTE (DIVIDE (PLUS a b) (UMINUS - c)) _)",
      "(EQUALS (POWER (SUBSCRIPT x 1) 2) (TRANSPOSE (MATRIX 2 2 a b c d) -))",
      "(PLUS (OPEN_PARENS - (TIMES a b)) (VECTORIZE (PAIR f (PARENS - x)) -))",
      "(OPHOLDER (OPHOLDER (UMINUS - a) _) (SQRT - (FACTORIAL b -)))",
  };
  std::mt19937 random(20261216);
  for (const char* text : trees) {
    for (int round = 0; round < 60; ++round) {
      make(text);
      region->setCurrentNode(top());
      region->cursor_stream().rebuild(region->get_eqn(), top());
      for (int press_count = 0; press_count < 12; ++press_count) {
        const auto& stops = region->cursor_stream().stops();
        if (stops.empty()) break;
        tree* at = stops[random() % stops.size()];
        const int sides[] = {BEFORE, AFTER, 1};
        at->position = sides[random() % 3];
        if (at->position == 1 && !(at->kind() == nk::NAME && std::strlen(at->text_or_empty()) > 1))
          at->position = AFTER;
        region->setCurrentNode(at);
        region->cursor_stream().set_current(at);
        if (random() % 4 == 0) {
          // A marked span waiting for the delete key.
          tree* other = stops[random() % stops.size()];
          if (other != at && other->kind() != nk::EROOT) {
            region->mark().first = other;
            region->mark().last = at;
            region->mark().state = eqMarkRecord::PENDING_DELETE;
          }
        }
        const int key = random() % 2 == 0 ? DEL_BACK : DEL_FORWARD;
        const std::string before = tree_now() + " at " + cursor_now();
        press(key);
        const std::string fault = tree_fault(region->get_eqn(), region->getCurrentNode());
        ASSERT_EQ(fault, "") << text << ": " << before << " key " << key << " -> " << tree_now();
        region->mark().clear();
        region->set_delete_state(0);
        region->cursor_stream().rebuild(region->get_eqn(), region->getCurrentNode());
      }
    }
  }
}

}  // namespace
