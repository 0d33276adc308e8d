// A PLOT node laid out and drawn through the hooks the equation region calls: a format is made
// for a plot without one, the node's box takes the graph's extent, and drawing happens inside
// that box.
#include <gtest/gtest.h>

#include "draw_testing/recording_context.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

TEST(PlotGraphAccess, PlotNodesLayOutAndDrawTheirGraph) {
  set_machine_grid_units({8, 8});
  const PlotGraphAccess& access = plot_graph_access();
  ASSERT_NE(access.layout, nullptr);
  ASSERT_NE(access.draw, nullptr);
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  RecordingContext gc;
  ASSERT_TRUE(access.layout(&gc, nullptr, plot, nullptr));
  d2_graph_format* format = plot_node_format(plot);
  ASSERT_NE(format, nullptr);
  grfGraph2D& graph = grfGraph2D::of(*format);
  EXPECT_FALSE(graph.has_data());
  EXPECT_GE(plot->box.right(), graph.plot_area().right());
  EXPECT_GE(plot->box.bottom(), graph.plot_area().bottom());
  EXPECT_EQ(graph.plot_area().right() - graph.plot_area().left(), 21 * 8);
  plot->box.translate({100, 50});
  access.draw(&gc, plot);
  // Without an answer only the frame is drawn, inside the node's box.
  const auto frames = gc.of("dspPolyline");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].args[2], graph.plot_area().right());
  selltree(plot);  // frees the format with the node
  set_machine_grid_units({0, 0});
}

}  // namespace
