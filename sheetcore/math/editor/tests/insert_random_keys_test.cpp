// Random key sequences into an equation: every tree left behind is well linked and the cursor
// stays on a node of it.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "insert_fixture.h"

namespace {

bool is_error_wrapper(const ::tree* t) { return t->kind() == nk::SERROR || t->kind() == nk::NERROR; }

// The first fault of the tree's links below `root`, or "". An error's left link names the node
// it blames (no operand), which must be a node of the tree.
std::string link_fault(::tree* root, ::tree* current) {
  bool current_found = current == nullptr;
  std::vector<::tree*> pending{root};
  std::set<const ::tree*> seen;
  std::vector<const ::tree*> blamed;
  long count = 0;
  while (!pending.empty()) {
    ::tree* n = pending.back();
    pending.pop_back();
    if (++count > 100000) return "too many nodes (a cycle?)";
    seen.insert(n);
    if (n == current) current_found = true;
    if (is_error_wrapper(n) && n->left != nullptr) blamed.push_back(n->left);
    for (::tree* child : {is_error_wrapper(n) ? nullptr : n->left, n->right}) {
      if (child == nullptr) continue;
      if (child->parent != n) return "child's parent link: " + print_tree(n);
      const bool right = child == n->right;
      if (right != child->tstAttr(nattr::RIGHT_CHILD)) return "child's side bit: " + print_tree(n);
      pending.push_back(child);
    }
  }
  for (const ::tree* b : blamed)
    if (seen.count(b) == 0) return "an error blames a node outside the tree";
  if (!current_found) return "cursor outside the tree";
  if (current != nullptr && current->kind() == nk::EROOT) return "cursor on the root";
  return "";
}

class InsertRandomKeysTest : public InsertTest {
 protected:
  // Rounds of keys typed anywhere in every construct; with `in_error`, each round starts with
  // an error hung at a random stop, as the engine hangs one.
  void keys_anywhere(bool in_error);
};

TEST_F(InsertRandomKeysTest, TreesStayLinkedAndTheCursorInside) {
  const std::vector<int> keys = {
      'a', 'b', 'x', '1', '2', '.', '+', '-', '*', '/', '^', ':', '=', '(', ')', ',', ';', '<', '>', '[',
      '\\', '|', '!', '"', '&', '$', '#', '?', '~', '{', '}', ']', 242, 247, -236, -237, -240, -241, -242,
      -243, -244, -275, -276, -277, -278, -281, -282, -283, -284, -288, -289, -290, -291, -294, -295,
      -296, -297, -298, -299, -300, -301, -302, -303, -306, -307, -308, -309, -310, -311, -312, -313,
      -314, -315, -316, -317};
  std::mt19937 random(20261216);
  for (int round = 0; round < 600; ++round) {
    start("_");
    std::string typed;
    for (int i = 0; i < 25; ++i) {
      const int code = keys[random() % keys.size()];
      typed += std::to_string(code) + " ";
      key(code);
      const std::string fault = link_fault(region->get_eqn(), current());
      ASSERT_EQ(fault, "") << "keys: " << typed << "\ntree: " << printed();
    }
  }
}

void InsertRandomKeysTest::keys_anywhere(bool in_error) {
  const char* trees[] = {
      "(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) (PLUS (TIMES 2 x) (POWER y 3)))",
      "(PLUS (MATRIX 2 2 a b c d) (INTEGRAL (BIND lo hi) (BIND t (DIVIDE t 2))))",
      "(IFTHEN (LTHAN a b) (PROGRAM (LOCAL_ASSIGN c 1) (RETURN - c)))",
      "(SOLVE (LIST (PLUS a b) k) r)",
      "(COMPUTE (MINUS (UMINUS - a) (ABSVAL - (SQRT - b))) _)",
      "(SEQUENCE \"text\" (OPHOLDER p q))",
  };
  const std::vector<int> keys = {'a', 'z', '3', '+', '-', '*', '/', '^', ':', '=', '(', ')', ',', '[', '\\',
                                 '|', '!', '"', '&', '$', '?', ']', ' ', -276, -277, -281, -288, -290,
                                 -295, -296, -298, -308, -316, -317, -214, -235};
  std::mt19937 random(1216);
  for (int round = 0; round < 400; ++round) {
    start(trees[round % std::size(trees)]);
    if (round % 2 == 0) region->add_new_sticky_bits(top());  // as a legacy read leaves them
    if (in_error) {
      region->cursor_stream().rebuild(region->get_eqn(), current());
      const auto& stops = region->cursor_stream().stops();
      region->eqErrCode(stops.empty() ? top() : stops[random() % stops.size()], "NotDefined");
    }
    std::string typed;
    for (int i = 0; i < 12; ++i) {
      if (random() % 3 == 0) {
        // The cursor to a random stop, at a random side, sometimes in insert mode.
        region->cursor_stream().rebuild(region->get_eqn(), current());
        const auto& stops = region->cursor_stream().stops();
        if (!stops.empty()) {
          ::tree* stop = stops[random() % stops.size()];
          at(stop, random() % 2 ? POS_LEFT_END : POS_RIGHT_END);
          typed += "@" + print_tree(stop) + " ";
        }
        region->setInsmod(random() % 4 == 0 ? 1 : 0);
      }
      const int code = keys[random() % keys.size()];
      typed += std::to_string(code) + " ";
      key(code);
      const std::string fault = link_fault(region->get_eqn(), current());
      ASSERT_EQ(fault, "") << "keys: " << typed << "\ntree: " << printed();
    }
  }
}

TEST_F(InsertRandomKeysTest, KeysAnywhereInEveryConstruct) { keys_anywhere(false); }

TEST_F(InsertRandomKeysTest, KeysAnywhereInAnEquationInError) { keys_anywhere(true); }

}  // namespace
