#include <algorithm>
#include <vector>

#include "layout_fixture.h"
#include "sheetmath/component_ports.h"

namespace {

// outputs := item with the inputs below it; the item is a 40 x 30 box with its top on the
// baseline.
class ComponentLayout : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    host.item_box = shpBox(0, 0, 40, 30, 0, 0);
  }
  tree* component(tree* outputs, tree* inputs) {
    gui = node(nw::GUI);
    tree* c = node(nw::LOOMWORK, outputs, node(nw::SEQUENCE, gui, inputs));
    owned.push_back(c);
    return c;
  }
  tree* two_inputs() {
    tree* parens = node(CLOSED_PARENS);
    tree* a = node(nw::INARRAY, nullptr, nm("a"));
    tree* b = node(nw::INARRAY, nullptr, nm("b"));
    for (tree* cell : {a, b}) {
      cell->count = 1;
      set_matrix_columns(cell, 2);
    }
    a->hangLeft(b);
    parens->hangRight(a);
    return parens;
  }
  void TearDown() override {
    for (tree* t : owned) selltree(t);
    LayoutTest::TearDown();
  }
  tree* gui = nullptr;
  std::vector<tree*> owned;
};

TEST_F(ComponentLayout, OutputsSignItemAndInputsBelow) {
  // ":=" is 16 wide in the fixed metrics; g = floor(18 x 5 / 18 + 0.5) = 5 and counts twice
  // at the top level only; "=" is 8 wide.
  struct Case {
    const char* what;
    int depth;
    bool equals;
    int32_t gap;  // from the outputs' right edge to the item
  } cases[] = {
      {"top level", 0, false, 2 + 16 + 10},
      {"script level", 1, false, 2 + 16},
      {"shown as equals", 0, true, 2 + 8 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    format.define_is_equals = c.equals;
    tree* comp = component(nm("y"), two_inputs());
    lay_out_at(comp, c.depth);
    const shpBox item = gui->box;
    EXPECT_EQ(item.left() - component_outputs(comp)->box.right(), c.gap);
    EXPECT_EQ(item.top(), 0);
    const shpBox inputs = component_inputs(comp)->box;
    EXPECT_EQ(inputs.left(), item.left());
    EXPECT_EQ(inputs.top(), item.bottom() + H);
    EXPECT_EQ(comp->box.left(), 0);
    EXPECT_EQ(comp->box.right(), std::max(item.right(), inputs.right()));
    EXPECT_EQ(comp->box.bottom(), inputs.bottom());
    EXPECT_FALSE(component_outputs(comp)->tstAttr(nattr::HIDDEN));
    EXPECT_FALSE(component_inputs(comp)->tstAttr(nattr::HIDDEN));
    // The node holding the item stays at the origin, so the placement keeps the item's place.
    EXPECT_EQ(comp->right->box.left(), 0);
    EXPECT_EQ(comp->right->box.alignPtY(), 0);
  }
  format.define_is_equals = false;
}

TEST_F(ComponentLayout, HiddenPlaceholdersLeaveOnlyTheItem) {
  struct Case {
    const char* what;
    int count;
    bool outputs_hidden, inputs_hidden;
  } cases[] = {
      {"both hidden", 0x18, true, true},
      {"no outputs", 0x2, true, false},
      {"no inputs", 0x1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree* comp = component(nm("y"), nm("x"));
    comp->count = c.count;
    lay_out_at(comp, 0);
    EXPECT_EQ(component_outputs(comp)->tstAttr(nattr::HIDDEN), c.outputs_hidden);
    EXPECT_EQ(component_inputs(comp)->tstAttr(nattr::HIDDEN), c.inputs_hidden);
    if (c.outputs_hidden) {
      EXPECT_EQ(gui->box.left(), 0);
    }
    if (c.inputs_hidden) {
      EXPECT_EQ(comp->box.bottom(), gui->box.bottom());
    }
    if (c.outputs_hidden && c.inputs_hidden) {
      EXPECT_EQ(comp->box, gui->box);
    }
  }
}

TEST_F(ComponentLayout, AHiddenSideIsShownAgain) {
  tree* comp = component(nm("y"), nm("x"));
  comp->count = 0x18;
  lay_out_at(comp, 0);
  comp->count = 0;
  lay_out_at(comp, 0);
  EXPECT_FALSE(component_outputs(comp)->tstAttr(nattr::HIDDEN));
  EXPECT_FALSE(component_inputs(comp)->tstAttr(nattr::HIDDEN));
  EXPECT_GT(gui->box.left(), 0);
}

// While its control is being made (its wizard shows) the component holds a placeholder where the
// item goes; it is drawn meanwhile, so its box holds the outputs, the sign, that placeholder and
// the inputs: the region's box, by which what it drew is erased, covers them.
TEST_F(ComponentLayout, AControlNotYetMadeHoldsItsPlace) {
  for (tree* control : {node(nw::NULLO), nm("not an item")}) {
    SCOPED_TRACE(control->NTYPE());
    tree* comp = node(nw::LOOMWORK, nm("y"), node(nw::SEQUENCE, control, nm("x")));
    owned.push_back(comp);
    lay_out_at(comp, 0);
    const shpBox outputs = component_outputs(comp)->box, inputs = component_inputs(comp)->box;
    EXPECT_FALSE(component_outputs(comp)->tstAttr(nattr::HIDDEN));
    EXPECT_EQ(control->box.left() - outputs.right(), 2 + 16 + 10) << "no room for the sign";
    EXPECT_EQ(inputs.top(), control->box.bottom() + H);
    EXPECT_EQ(comp->box.left(), outputs.left());
    EXPECT_EQ(comp->box.right(), std::max(control->box.right(), inputs.right()));
    EXPECT_EQ(comp->box.bottom(), inputs.bottom());
  }
}

TEST_F(ComponentLayout, WithoutItsPartsTheNodeIsLeftAlone) {
  tree* comp = node(nw::LOOMWORK, nm("y"), nullptr);
  owned.push_back(comp);
  lay_out_at(comp, 0);
  EXPECT_EQ(comp->box, shpBox());
}

}  // namespace

namespace {

// A graph-product node over its operand: the plot's size, the operand below it.
class GraphProductLayout : public LayoutTest {};

TEST_F(GraphProductLayout, PlotSizeAndOperandBelow) {
  struct Case {
    const char* what;
    bool item;
    const char* operand;
    int32_t width, height;  // of the plot before the operand is compared
  } cases[] = {
      {"no plot data", false, "x", 200, 250},
      {"an operand wider than the plot", false, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 200, 250},
      {"an item that draws itself", true, "x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TreeOwner alone{nm(c.operand)};
    lay_out_at(alone.root, 0);
    const shpBox name = alone.root->box;
    tree* item = nm("item");
    item->box = shpBox(3, 4, 50, 60, 3, 4);
    host.graph_item = c.item ? item : nullptr;
    TreeOwner plot{node(nw::VEXO, nullptr, nm(c.operand))};
    lay_out_at(plot.root, 0);
    const shpBox& b = plot.root->box;
    EXPECT_EQ(b.right(), std::max(c.width, name.right() - name.left()));
    EXPECT_EQ(b.bottom(), std::max(c.height, name.bottom() - name.top()));
    // The operand moves a character right and down by its own top plus the plot's height.
    EXPECT_EQ(plot.root->right->box.left(), name.left() + W);
    EXPECT_EQ(plot.root->right->box.top(), name.top() + name.top() + c.height);
    if (c.item) {
      EXPECT_EQ(item->box, shpBox());
    }
    selltree(item);
  }
  host.graph_item = nullptr;
}

}  // namespace
