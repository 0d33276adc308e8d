// 2-D plot regions calculated by the real engine through the document: the traces of the answer
// against the functions they plot, and the tree after the answer (the limits the engine chose
// written into automatic limit placeholders, the variable it chose into an empty x list).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "graphs/d2_graph_format.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/plot_value.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

// One side of a plot: BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), expressions).
std::string side(const std::string& upper, const std::string& lower, const std::string& expressions) {
  return "(BIND (BIND (BIND " + upper + " " + lower + ") (BIND _ _)) " + expressions + ")";
}

std::string plot(const std::string& y_side, const std::string& x_side) {
  return "(PLOT " + y_side + " " + x_side + ")";
}

// Column numbers of the answer's info row.
constexpr int kXUpper = 25, kXLower = 26, kYUpper = 27, kYLower = 28;

class PlotRegion : public EngineDocTest {
 protected:
  eqRegion* math(const std::string& text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text.c_str()));
    eq->setBox(shpBox(0, y_, 100, y_ + 10, 0, y_));
    y_ += 40;
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // The limit nodes: y upper, y lower (the left side), x upper, x lower (the right side).
  static tree* limit(eqRegion* eq, bool x_side, bool upper) {
    tree* plot_node = eq->topNode();
    tree* s = x_side ? plot_node->right : plot_node->left;
    return upper ? s->left->left->left : s->left->left->right;
  }
  // The number a limit node shows (a leaf or the negation of one).
  static double shown_number(const tree* n) {
    if (n->NTYPE() == nw::UMINUS) return -shown_number(n->right);
    return std::strtod(n->text_or_empty(), nullptr);
  }
  int y_ = 40;
};

TEST_F(PlotRegion, TracesOfRangeVariablesInTheirOrder) {
  math("(DEFINE x (RANGE 0 10))");
  math("(DEFINE (PAIR f (PARENS - x)) (POWER x 2))");
  eqRegion* graph = math(plot(side("_", "_", "(SEQUENCE (PAIR f (PARENS - x)) (PLUS x 3))"), side("_", "_", "x")));
  doc->Recalculate();
  ASSERT_FALSE(graph->erron()) << (graph->GetError() ? "error" : "");
  const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
  ASSERT_EQ(data.traces.size(), 2u);
  // Trace 0 is the first y expression.
  const std::vector<double (*)(double)> functions = {[](double v) { return v * v; },
                                                     [](double v) { return v + 3; }};
  for (size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE("trace " + std::to_string(t));
    ASSERT_EQ(data.traces[t].size(), 22u);
    // Every sample, the first of the trace the engine evaluates first included.
    for (int i = 0; i <= 10; ++i) {
      EXPECT_DOUBLE_EQ(data.traces[t][2 * i], i);
      EXPECT_DOUBLE_EQ(data.traces[t][2 * i + 1], functions[t](i));
    }
  }
}

TEST_F(PlotRegion, AutomaticLimitsAreWrittenIntoTheTreeTypedOnesStay) {
  math("(DEFINE x (RANGE 0 10))");
  eqRegion* graph = math(plot(side("_", "(UMINUS - 5)", "(POWER x 2)"), side("_", "_", "x")));
  doc->Recalculate();
  ASSERT_FALSE(graph->erron());
  const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
  ASSERT_GE(data.info.size(), 29u);
  struct Row {
    bool x_side, upper;
    int column;
  };
  for (const Row row : {Row{true, true, kXUpper}, Row{true, false, kXLower}, Row{false, true, kYUpper}}) {
    SCOPED_TRACE(row.column);
    const tree* n = limit(graph, row.x_side, row.upper);
    EXPECT_TRUE(n->tstAttr(nattr::AUTO_FILLED));
    EXPECT_NE(n->NTYPE(), nw::NULLO);
    EXPECT_DOUBLE_EQ(shown_number(n), data.info[row.column]);
  }
  EXPECT_LE(data.info[kXLower], 0);
  EXPECT_GE(data.info[kXUpper], 10);
  EXPECT_GE(data.info[kYUpper], 100);
  // The typed lower y limit is the engine's and stays as typed.
  const tree* typed = limit(graph, false, false);
  EXPECT_FALSE(typed->tstAttr(nattr::AUTO_FILLED));
  EXPECT_EQ(print_tree(typed), "(UMINUS - 5)");
  EXPECT_DOUBLE_EQ(data.info[kYLower], -5);
  // Sent again, the filled limits still count as automatic: the same window comes back.
  graph->Update();
  doc->Recalculate();
  const PlotData again = plot_data_from_value(graph->GetUnitedAnswer());
  ASSERT_GE(again.info.size(), 29u);
  for (int c : {kXUpper, kXLower, kYUpper, kYLower}) EXPECT_DOUBLE_EQ(again.info[c], data.info[c]) << c;
  EXPECT_TRUE(limit(graph, true, true)->tstAttr(nattr::AUTO_FILLED));
}

TEST_F(PlotRegion, AQuickPlotGetsItsVariableFromTheEngine) {
  eqRegion* graph = math(plot(side("_", "_", "(PAIR sin (PARENS - t))"), side("_", "_", "_")));
  doc->Recalculate();
  ASSERT_FALSE(graph->erron());
  EXPECT_EQ(print_tree(graph->topNode()->right->right), "t");
  const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
  ASSERT_EQ(data.traces.size(), 1u);
  ASSERT_EQ(data.traces[0].size(), 2u * 1001u);
  for (size_t i = 0; i < data.traces[0].size(); i += 2)
    EXPECT_NEAR(data.traces[0][i + 1], std::sin(data.traces[0][i]), 1e-12) << i;
  EXPECT_DOUBLE_EQ(data.traces[0].front(), -10);
  EXPECT_DOUBLE_EQ(data.traces[0][2000], 10);
}

// The graph's format goes with the request: a polar graph samples a quick plot over a turn, a
// logarithmic x axis from 1.
TEST_F(PlotRegion, TheFormatChoosesTheQuickPlotsRange) {
  struct Row {
    int kind;
    int x_log;
    double first, last;
  };
  for (const Row row : {Row{0, 0, -10, 10}, Row{0, 1, 1, 10}, Row{1, 0, 0, 6.283185307179586}}) {
    SCOPED_TRACE("kind " + std::to_string(row.kind) + ", log " + std::to_string(row.x_log));
    eqRegion* graph = math(plot(side("_", "_", "(PAIR cos (PARENS - u))"), side("_", "_", "_")));
    d2_graph_format* format = new_2d_graph_format();
    format->kind = row.kind;
    format->x_axis.log_scale = row.x_log;
    set_plot_node_format(graph->topNode(), format);
    doc->Recalculate();
    ASSERT_FALSE(graph->erron());
    const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
    ASSERT_EQ(data.traces.size(), 1u);
    ASSERT_EQ(data.traces[0].size(), 2002u);
    EXPECT_NEAR(data.traces[0].front(), row.first, 1e-9);
    EXPECT_NEAR(data.traces[0][2000], row.last, 1e-9);
  }
}

TEST_F(PlotRegion, AnUndefinedFunctionIsShownAtItsNode) {
  math("(DEFINE x (RANGE 0 10))");
  eqRegion* graph = math(plot(side("_", "_", "(PAIR nothere (PARENS - x))"), side("_", "_", "x")));
  doc->Recalculate();
  EXPECT_TRUE(graph->erron());
  // The limits are left alone.
  EXPECT_EQ(limit(graph, true, true)->NTYPE(), nw::NULLO);
}

}  // namespace

namespace {

// A graph asking for equal scales: once the answer is in, its y limits span the x range times
// the plot's aspect (height over width), written as automatic numbers.
TEST_F(PlotRegion, EqualScalesWriteTheYLimitsAfterTheAnswer) {
  math("(DEFINE x (RANGE 0 10))");
  eqRegion* graph = math(plot(side("_", "_", "(PLUS x 3)"), side("_", "_", "x")));
  tree* node = graph->topNode();
  if (plot_node_format(node) == nullptr) set_plot_node_format(node, new_2d_graph_format());
  d2_graph_format* format = plot_node_format(node);
  format->equal_scales = 1;
  format->width = 20;
  format->height = 10;
  doc->Recalculate();
  ASSERT_FALSE(graph->erron());
  const tree* upper = limit(graph, false, true);
  const tree* lower = limit(graph, false, false);
  ASSERT_NE(upper->NTYPE(), nw::NULLO);
  ASSERT_NE(lower->NTYPE(), nw::NULLO);
  EXPECT_TRUE(upper->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(lower->tstAttr(nattr::AUTO_FILLED));
  EXPECT_NEAR(shown_number(upper) - shown_number(lower), 0.5 * 10, 1e-9);
  // The y data (3 to 13) lie around the window's middle.
  EXPECT_LT(shown_number(lower), 8);
  EXPECT_GT(shown_number(upper), 8);
}

}  // namespace
