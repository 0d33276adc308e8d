// Many delete keys at every stop of many equations, some of them in error: the tree stays
// linked both ways, holds no operand where its kind has none, an error names a node of the tree
// and the cursor stays inside it.
#include <random>
#include <set>

#include "delete_fixture.h"

namespace {

bool is_error_wrapper(const tree* t) { return t->kind() == nk::SERROR || t->kind() == nk::NERROR; }

// The first fault found in the tree below the root, or "".
std::string tree_fault(const tree* root, const tree* current) {
  bool current_seen = current == nullptr;
  std::vector<const tree*> pending{root};
  std::set<const tree*> seen;
  std::vector<const tree*> blamed;
  long count = 0;
  while (!pending.empty()) {
    const tree* n = pending.back();
    pending.pop_back();
    if (++count > 100000) return "cycle";
    seen.insert(n);
    if (n == current) current_seen = true;
    // An error's left link names the node it blames; it is no operand.
    if (is_error_wrapper(n) && n->left != nullptr) blamed.push_back(n->left);
    for (const tree* child : {is_error_wrapper(n) ? nullptr : n->left, n->right}) {
      if (child == nullptr) continue;
      if (child->parent != n) return std::string("parent link of ") + print_tree(child);
      pending.push_back(child);
    }
    if (n->kind() == nk::INARRAY || is_error_wrapper(n)) continue;  // matrix elements chain on the left
    if ((n->type & HAS_LEFT_OPERAND) == 0 && n->left != nullptr) return "left operand of " + print_tree(n);
    if ((n->type & HAS_RIGHT_OPERAND) == 0 && n->right != nullptr) return "right operand of " + print_tree(n);
    if (n != root && is_binary_node(n) && (n->left == nullptr || n->right == nullptr))
      return "missing operand of " + print_tree(n);
  }
  for (const tree* b : blamed)
    if (seen.count(b) == 0) return "an error blames a node outside the tree";
  return current_seen ? "" : "cursor outside the tree";
}

const char* const kTrees[] = {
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

class DeleteInvariants : public DeleteTest {
 protected:
  // Rounds of random keys on each tree; with `in_error`, each round starts with an error hung
  // at a random node, as the engine hangs one.
  void random_keys(bool in_error);
};

void DeleteInvariants::random_keys(bool in_error) {
  std::mt19937 random(20261216);
  for (const char* text : kTrees) {
    for (int round = 0; round < 60; ++round) {
      make(text);
      if (in_error) {
        region->cursor_stream().rebuild(region->get_eqn(), top());
        const auto& nodes = region->cursor_stream().stops();
        region->eqErrCode(nodes.empty() ? top() : nodes[random() % nodes.size()], "NotDefined");
      }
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

TEST_F(DeleteInvariants, RandomKeysAtEveryStop) { random_keys(false); }

TEST_F(DeleteInvariants, RandomKeysAtEveryStopOfAnEquationInError) { random_keys(true); }

}  // namespace
