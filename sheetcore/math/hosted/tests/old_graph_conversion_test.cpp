// An old graph in an equation becomes a component equation hosting the graph control.
#include <gtest/gtest.h>

#include <string>

#include "component_host.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/old_graph_conversion.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class OldGraphConversion : public ::testing::Test {
 protected:
  ComponentHost components;
  // Controls of `inputs` input ports and one output; the classes asked for are noted.
  void controls_with(int inputs) {
    components.maker = [this, inputs](FrameworkDocument*, const char* name, shpPoint at) {
      asked.push_back(name);
      auto* item = new CLWItem(name, {80, 60}, inputs, 1);
      item->move_to(shpRect(at.x, at.y, at.x + 80, at.y + 60));
      return item;
    };
  }
  // An equation holding the old graph (VEXO over `inputs`), after a first region.
  eqRegion* old_graph(const std::string& inputs) {
    auto* first = RegionObj<eqRegion>::create();
    first->set_expression(tree_text::parse_tree("x"));
    first->setBox(shpBox(10, 10, 30, 26, 10, 22));
    doc.insert_region(first, 1, false, false);
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(("(VEXO - " + inputs + ")").c_str()));
    eq->setBox(shpBox(40, 60, 140, 90, 40, 75));
    doc.insert_region(eq, 1, false, false);
    return eq;
  }
  static tree* top_of(docRegion* r) { return r->castToEq()->expression(); }
  static CLWEqItem* item_of(docRegion* r) {
    return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top_of(r))));
  }

  FrameworkDocument framework;
  docDocument doc{false, &framework};
  std::vector<std::string> asked;
};

TEST_F(OldGraphConversion, TheGraphBecomesAComponentHostingTheControlOfItsPlotType) {
  struct Case {
    int32_t plot_type;
    const char* control;
  } cases[] = {{23, "Loomwork.LWVexo3D.OCX"}, {24, "Loomwork.LWVexo3D.OCX"}, {22, "Loomwork.LWVexo2D.OCX"},
               {25, "Loomwork.LWVexo2D.OCX"}, {0, "Loomwork.LWVexo2D.OCX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot_type);
    doc.delete_regions();
    asked.clear();
    controls_with(1);
    eqRegion* old = old_graph("y");
    docRegion* made = convert_old_graph_equation(doc, *old, old->expression(), c.plot_type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{c.control});
    // In the old region's place, after the region before it, at its top-left corner.
    docRegion* first = doc.first_region();
    EXPECT_EQ(docDocument::next_region(first), made);
    EXPECT_EQ(docDocument::next_region(made), nullptr);
    EXPECT_EQ(made->getBox().UL(), shpPoint(40, 60));
    tree* top = top_of(made);
    ASSERT_EQ(top->kind(), nk::LOOMWORK);
    EXPECT_EQ(top->type & 0x3000u, 0x3000u) << "the component is closed";
    EXPECT_EQ(print_tree(component_inputs(top)), "y");
    CLWEqItem* item = item_of(made);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->references(), 1);
    EXPECT_EQ(item->region(), made->castToEq());
    EXPECT_EQ(item->offers_alignment(), 0);
    ASSERT_NE(item->component_item(), nullptr);
    EXPECT_EQ(item->component_item()->properties_by_id().at(kOldPlotTypeProperty), c.plot_type);
    EXPECT_EQ(made->castToEq()->getCurrentNode(), component_gui_node(top));
  }
}

TEST_F(OldGraphConversion, EveryInputIsKeptHoweverManyPortsTheControlHas) {
  // Twelve inputs: more than the old record's ten slots.
  std::string inputs = "a0";
  for (int i = 1; i < 12; ++i) inputs = "(SEQUENCE " + inputs + " a" + std::to_string(i) + ")";
  for (int ports : {12, 3, 1}) {
    SCOPED_TRACE(ports);
    doc.delete_regions();
    controls_with(ports);
    eqRegion* old = old_graph(inputs);
    docRegion* made = convert_old_graph_equation(doc, *old, old->expression(), 1);
    ASSERT_NE(made, nullptr);
    tree* top = top_of(made);
    ASSERT_EQ(component_port_count(top, component_side::INPUTS), ports);
    // The ports hold the inputs in order; the rest are kept for when the control has more.
    for (int i = 0; i < 12; ++i) {
      const std::string name = "a" + std::to_string(i);
      if (i < ports) EXPECT_EQ(print_tree(component_port(top, i, component_side::INPUTS)), name);
      else EXPECT_TRUE(component_port_kept(top, i, component_side::INPUTS)) << name;
    }
  }
}

TEST_F(OldGraphConversion, AMatrixInputGoesInParentheses) {
  controls_with(1);
  eqRegion* old = old_graph("(MATRIX 2 1 p q)");
  // The graph's operand is the bare matrix.
  tree* graph = old->expression();
  tree* matrix = graph->right;
  tree* bare = matrix->right;
  matrix->right = nullptr;
  bare->parent = nullptr;
  bare->clrAttr(nattr::RIGHT_CHILD);
  graph->right = nullptr;
  selltree(matrix);
  graph->hangRight(bare);
  docRegion* made = convert_old_graph_equation(doc, *old, graph, 3);
  ASSERT_NE(made, nullptr);
  const tree* input = component_inputs(top_of(made));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->NTYPE(), CLOSED_PARENS & NTYPE_MASK);
  EXPECT_EQ(input->right->NTYPE(), nw::INARRAY);
}

TEST_F(OldGraphConversion, WithoutAControlTheComponentIsStillMade) {
  components.maker = [](FrameworkDocument*, const char*, shpPoint) -> CLWItem* { return nullptr; };
  eqRegion* old = old_graph("(SEQUENCE u v)");
  docRegion* made = convert_old_graph_equation(doc, *old, old->expression(), 23);
  ASSERT_NE(made, nullptr);
  CLWEqItem* item = item_of(made);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->component_item(), nullptr);
  // Nothing answers the port counts: both inputs stay in the row they came in.
  tree* top = top_of(made);
  EXPECT_EQ(component_port_count(top, component_side::INPUTS), 2);
  EXPECT_EQ(print_tree(component_port(top, 1, component_side::INPUTS)), "v");
}

}  // namespace
