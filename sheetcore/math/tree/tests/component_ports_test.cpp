#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetmath/component_ports.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "tree_text.h"

namespace {

using component_side::INPUTS;
using tree_text::parse_tree;
using component_side::OUTPUTS;

// A component node with its hosted item's port counts set by the test.
class ComponentPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    set_hosted_item_queries(nullptr, [this](const tree*, int& in, int& out) {
      if (!answers) return false;
      in = item_inputs;
      out = item_outputs;
      return true;
    });
  }
  void TearDown() override {
    for (tree* t : owned) {
      free_component_port_store(t);
      selltree(t);
    }
    reset_hosted_item_queries();
  }

  tree* component(const char* outputs, const char* inputs) {
    tree* c = buynode(nw::LOOMWORK);
    c->hangLeft(parse_tree(outputs));
    tree* ops = buynode(nw::SEQUENCE);
    ops->hangLeft(buynode(nw::GUI));
    ops->hangRight(parse_tree(inputs));
    c->hangRight(ops);
    owned.push_back(c);
    return c;
  }

  // The ports of a side as texts ("_" for an empty placeholder).
  static std::vector<std::string> ports(tree* c, int side) {
    std::vector<std::string> out;
    for (int i = 0; i < component_port_count(c, side); ++i) {
      tree* p = component_port(c, i, side);
      out.push_back(!p ? "?" : p->kind() == nk::NULLO ? "_" : p->text_or_empty());
    }
    return out;
  }

  void item(int inputs, int outputs) {
    item_inputs = inputs;
    item_outputs = outputs;
  }

  bool answers = true;
  int item_inputs = 0, item_outputs = 0;
  std::vector<tree*> owned;
};

using V = std::vector<std::string>;

TEST_F(ComponentPorts, PortsOfSingleAndMatrixSides) {
  tree* c = component("(MATRIX 3 1 p q r)", "(MATRIX 1 2 a b)");
  EXPECT_EQ(ports(c, OUTPUTS), (V{"p", "q", "r"}));
  EXPECT_EQ(ports(c, INPUTS), (V{"a", "b"}));
  EXPECT_EQ(component_port(c, 3, OUTPUTS), nullptr);
  EXPECT_EQ(component_port(c, -1, INPUTS), nullptr);

  tree* single = component("y", "x");
  EXPECT_EQ(component_port(single, 0, OUTPUTS), single->left);
  EXPECT_EQ(component_port(single, 1, OUTPUTS), nullptr);
  EXPECT_EQ(component_gui_node(single), single->right->left);

  // Hanging into a port frees what it held and links the new subtree.
  ASSERT_TRUE(put_component_port(c, buyname("s"), 1, INPUTS));
  EXPECT_EQ(ports(c, INPUTS), (V{"a", "s"}));
  EXPECT_EQ(component_port(c, 1, INPUTS)->parent->NTYPE(), nw::INARRAY);
  ASSERT_TRUE(put_component_port(single, buyname("z"), 0, OUTPUTS));
  EXPECT_EQ(single->left->parent, single);
  EXPECT_STREQ(single->left->text_or_empty(), "z");
  // A port that does not exist leaves the subtree with the caller.
  tree* spare = buyname("w");
  EXPECT_FALSE(put_component_port(c, spare, 5, OUTPUTS));
  single->count |= component_flags::NO_OUTPUTS;
  EXPECT_FALSE(put_component_port(single, spare, 0, OUTPUTS));
  selltree(spare);
}

// The item's counts change in steps; each step's ports, the flag bits and whether the store
// keeps a port that has no place.
TEST_F(ComponentPorts, PortsAreKeptAcrossChangesOfTheItemsCounts) {
  struct Step {
    int inputs, outputs;
    V out, in;
    int flags;
  };
  const std::vector<Step> steps = {
      {2, 2, {"p", "q"}, {"a", "b"}, 0},                  // three outputs to two
      {2, 3, {"p", "q", "r"}, {"a", "b"}, 0},             // and back: r returns
      {2, 1, {"p"}, {"a", "b"}, 0},                       // one output stands alone
      {4, 0, {}, {"a", "b", "_", "_"}, 0x2},              // no outputs; new inputs are empty
      {1, 3, {"p", "q", "r"}, {"a"}, 0},                  // all come back
      {0, 3, {"p", "q", "r"}, {}, 0x1},                   // no inputs
      {2, 3, {"p", "q", "r"}, {"a", "b"}, 0},
  };
  tree* c = component("(MATRIX 3 1 p q r)", "(MATRIX 1 2 a b)");
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& s = steps[k];
    SCOPED_TRACE("step " + std::to_string(k));
    item(s.inputs, s.outputs);
    EXPECT_TRUE(update_component_ports(c));
    EXPECT_EQ(ports(c, OUTPUTS), s.out);
    EXPECT_EQ(ports(c, INPUTS), s.in);
    EXPECT_EQ(c->count & 0x3, s.flags);
    EXPECT_EQ(c->left->parent, c);
    EXPECT_EQ(c->right->right->parent, c->right);
  }
  // Nothing changes when the counts already agree, or when the item does not answer.
  EXPECT_FALSE(update_component_ports(c));
  item(1, 1);
  answers = false;
  EXPECT_FALSE(update_component_ports(c));
  EXPECT_EQ(ports(c, OUTPUTS), (V{"p", "q", "r"}));
}

TEST_F(ComponentPorts, AnEmptiedPortForgetsWhatItKept) {
  tree* c = component("(MATRIX 3 1 p q r)", "x");
  item(1, 2);
  update_component_ports(c);
  EXPECT_TRUE(component_port_kept(c, 2, OUTPUTS));
  // The second output is emptied, then the item shrinks and grows again.
  ASSERT_TRUE(put_component_port(c, buynullo(), 1, OUTPUTS));
  item(1, 1);
  update_component_ports(c);
  EXPECT_FALSE(component_port_kept(c, 1, OUTPUTS));
  item(1, 3);
  update_component_ports(c);
  EXPECT_EQ(ports(c, OUTPUTS), (V{"p", "_", "r"}));
}

TEST_F(ComponentPorts, ACopySharingTheStorePointerTakesNothingFromIt) {
  tree* c = component("(MATRIX 3 1 p q r)", "x");
  item(1, 2);
  update_component_ports(c);
  tree* copy = copytree(c);
  copy->parent = nullptr;
  owned.push_back(copy);
  item(1, 3);
  update_component_ports(copy);
  EXPECT_EQ(ports(copy, OUTPUTS), (V{"p", "q", "_"}));
  EXPECT_TRUE(component_port_kept(c, 2, OUTPUTS));
  update_component_ports(c);
  EXPECT_EQ(ports(c, OUTPUTS), (V{"p", "q", "r"}));
}

// Freeing a component frees the subtrees its store keeps (the leak shows under the address
// sanitizer), and a copy made before is left with no pointer into the freed store.
TEST_F(ComponentPorts, FreeingTheComponentFreesItsStore) {
  tree* c = component("(MATRIX 3 1 p q r)", "x");
  owned.pop_back();
  item(1, 1);
  update_component_ports(c);
  ASSERT_TRUE(component_port_kept(c, 2, OUTPUTS));
  tree* copy = copytree(c);
  copy->parent = nullptr;
  owned.push_back(copy);
  selltree(c);
  EXPECT_FALSE(component_port_kept(copy, 2, OUTPUTS));
  EXPECT_EQ(copy->get_rewrite_info(), nullptr);
}

struct RecordingRegion : ComponentPortEdits {
  int removed = 0;
  tree* current = nullptr;
  std::vector<tree*> left;
  void remove_error_wrappers() override { ++removed; }
  tree* current_node() override { return current; }
  void leave(tree* node) override { left.push_back(node); }
  void set_current_node(tree* node) override { current = node; }
};

TEST_F(ComponentPorts, TheRegionIsToldWhenASideBecomesAMatrix) {
  tree* c = component("y", "x");
  tree* old_current = c->right->right;
  RecordingRegion region;
  region.current = old_current;
  item(1, 2);
  ASSERT_TRUE(update_component_ports(c, &region));
  EXPECT_EQ(region.removed, 1);
  EXPECT_EQ(region.left, std::vector<tree*>{old_current});
  EXPECT_EQ(region.current, c->left);
  EXPECT_EQ(ports(c, OUTPUTS), (V{"y", "_"}));

  // With the side's placeholders hidden the cursor goes to the component itself.
  c->count |= component_flags::INPUTS_HIDDEN;
  item(3, 2);
  ASSERT_TRUE(update_component_ports(c, &region));
  EXPECT_EQ(region.current, c);
  EXPECT_EQ(ports(c, INPUTS), (V{"x", "_", "_"}));
}

// Whether `node` hangs in the tree of `root`.
bool in_tree(const tree* node, const tree* root) {
  for (; node != nullptr; node = node->parent)
    if (node == root) return true;
  return false;
}

TEST_F(ComponentPorts, ACursorInsideAChangedSideMovesToANodeStillInTheTree) {
  // The cursor sits in the inputs (on the port's own node, or inside a matrix cell) while the
  // item's count changes; where the side is rebuilt the cursor must not stay on a freed or
  // kept-aside node.
  struct Case {
    const char* inputs;
    int before;
    int after;
    bool in_cell;
  };
  const Case cases[] = {
      {"x", 1, 0, false},  {"x", 1, 2, false}, {"_", 0, 1, false},
      {"(MATRIX 1 2 a b)", 2, 1, true}, {"(MATRIX 1 2 a b)", 2, 3, true}, {"(MATRIX 1 2 a b)", 2, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.inputs) + " " + std::to_string(k.before) + " -> " + std::to_string(k.after));
    tree* c = component("y", k.inputs);
    if (k.before == 0) c->count |= component_flags::NO_INPUTS;
    RecordingRegion region;
    region.current = k.in_cell ? component_port(c, 1, INPUTS) : c->right->right;
    ASSERT_NE(region.current, nullptr);
    item(k.after, 1);
    ASSERT_TRUE(update_component_ports(c, &region));
    ASSERT_NE(region.current, nullptr);
    EXPECT_TRUE(in_tree(region.current, c));
    EXPECT_TRUE(region.left.empty());
  }
}

TEST_F(ComponentPorts, ACursorOutsideTheChangedSideStaysWhereItIs) {
  tree* c = component("y", "x");
  RecordingRegion region;
  region.current = c->left;
  item(0, 1);
  ASSERT_TRUE(update_component_ports(c, &region));
  EXPECT_EQ(region.current, c->left);
}

TEST_F(ComponentPorts, TogglingHidesAndShowsBothListsAndKeepsThePorts) {
  tree* c = component("(MATRIX 2 1 p q)", "x");
  c->count = component_flags::NO_INPUTS;
  RecordingRegion region;
  ASSERT_TRUE(toggle_component_placeholders(c, &region));
  EXPECT_EQ(c->count, 0x19);
  EXPECT_EQ(region.current, c);
  ASSERT_TRUE(toggle_component_placeholders(c, &region));
  EXPECT_EQ(c->count, component_flags::NO_INPUTS);
  EXPECT_EQ(ports(c, OUTPUTS), (V{"p", "q"}));
  EXPECT_FALSE(toggle_component_placeholders(nullptr, &region));
}

TEST_F(ComponentPorts, WithoutAGuiNodeNothingChanges) {
  tree* c = buynode(nw::LOOMWORK);
  owned.push_back(c);
  c->hangLeft(buyname("y"));
  item(2, 2);
  EXPECT_FALSE(update_component_ports(c));
  EXPECT_FALSE(update_component_ports(nullptr));
  EXPECT_EQ(component_port_count(c, INPUTS), 0);
}

}  // namespace
