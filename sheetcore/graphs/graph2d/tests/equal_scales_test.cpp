// Equal scales on X-Y graphs: the y limits derived from the x range and the plot area's
// aspect, the graph drawn with a unit of y as long as a unit of x, and the limits written into
// the PLOT node's automatic y placeholders once an answer is in.
#include <cstdlib>

#include "display/numerical_format.h"
#include "graph_fixture.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/equal_scales.h"
#include "sheetmath/ecb.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// x from 0 to 10, y bounds 1 to 3 with median 2, two traces; the format draws 160 x 80 pixels.
PlotData two_trace_data() {
  PlotData data = sample_plot({[](double x) { return 1 + x / 5; }, [](double) { return 2.0; }}, 0, 10, 11);
  data.info[INFO_Y_MEDIAN] = 2;
  return data;
}

class EqualScales : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    format.equal_scales = 1;
    format.width = 20;
    format.height = 10;
  }
};

TEST_F(EqualScales, YLimitsFollowTheXRangeAndTheAspect) {
  struct Case {
    const char* name;
    double y_min, x_upper_typed, y_lower_typed;  // NaN: not typed
    double lower, upper;
  };
  // t = 0.5 x the x range; centred on the median, or on 0 when the y data reach it.
  const Case cases[] = {
      {"both automatic", 1, NAN, NAN, -0.5, 4.5},
      {"y data reaching zero", -1, NAN, NAN, -2.5, 2.5},
      {"typed lower y", 1, NAN, 1, 1, 6},
      {"typed upper x widens the span", 1, 20, NAN, -3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotData data = two_trace_data();
    data.info[INFO_Y_MIN] = c.y_min;
    if (!std::isnan(c.x_upper_typed)) {
      data.automatic[0] = false;
      data.info[INFO_USED_X_UPPER] = c.x_upper_typed;
    }
    if (!std::isnan(c.y_lower_typed)) {
      data.automatic[3] = false;
      data.info[INFO_USED_Y_LOWER] = c.y_lower_typed;
    }
    ASSERT_TRUE(fill_equal_scales_limits(data, format));
    EXPECT_DOUBLE_EQ(data.info[INFO_EQUAL_Y_LOWER], c.lower);
    EXPECT_DOUBLE_EQ(data.info[INFO_EQUAL_Y_UPPER], c.upper);
  }
  // Without equal scales, and on polar graphs, nothing is written.
  for (int kind : {0, 1}) {
    format.kind = kind;
    format.equal_scales = kind;
    PlotData data = two_trace_data();
    EXPECT_FALSE(fill_equal_scales_limits(data, format));
    EXPECT_EQ(data.info[INFO_EQUAL_Y_UPPER], kInfoUnset);
  }
}

TEST_F(EqualScales, TheGraphDrawsAUnitOfYAsLongAsAUnitOfX) {
  PlotData data = two_trace_data();
  ASSERT_TRUE(fill_equal_scales_limits(data, format));
  grfGraph2D& graph = draw(data);
  ASSERT_TRUE(graph.laid_out_with_data()) << graph.plot_error();
  // x 0 ... 10 on a spacing of 5; y -0.5 ... 4.5 rounded to that spacing: 0 ... 5.
  EXPECT_DOUBLE_EQ(graph.data_window().x_lower, 0);
  EXPECT_DOUBLE_EQ(graph.data_window().x_upper, 10);
  EXPECT_DOUBLE_EQ(graph.data_window().y_lower, 0);
  EXPECT_DOUBLE_EQ(graph.data_window().y_upper, 5);
  shpPoint origin, unit_x, unit_y;
  ASSERT_TRUE(graph.data_to_pixel(2, 2, origin));
  ASSERT_TRUE(graph.data_to_pixel(4, 2, unit_x));
  ASSERT_TRUE(graph.data_to_pixel(2, 4, unit_y));
  EXPECT_EQ(unit_x.x - origin.x, 32);
  EXPECT_EQ(origin.y - unit_y.y, 32);
}

// A region whose expression is a PLOT node with its limit placeholders.
struct PlotRegion : ecb {
  explicit PlotRegion(tree* y_upper, tree* y_lower) {
    plot = buynode(nw::PLOT);
    tree* limits[4] = {y_upper, y_lower, buynullo(), buynullo()};
    for (int side = 0; side < 2; ++side) {
      tree* bind = buynode(nw::BIND);
      bind->hangLeft(limits[2 * side]);
      bind->hangRight(limits[2 * side + 1]);
      tree* holder = buynode(nw::SEQUENCE);
      holder->hangLeft(bind);
      tree* axis = buynode(nw::SEQUENCE);
      axis->hangLeft(holder);
      if (side == 0) plot->hangLeft(axis);
      else plot->hangRight(axis);
    }
    tree* old = get_eqn()->right;
    get_eqn()->hangRight(plot);
    old->parent = nullptr;
    selltree(old);
  }
  tree* limit(int i) { return plot_limit_nodes(plot).node[i]; }
  double shown(int i) {
    tree* n = limit(i);
    if (n->NTYPE() == nw::UMINUS) return -std::strtod(n->right->text_or_empty(), nullptr);
    return std::strtod(n->text_or_empty(), nullptr);
  }
  tree* plot;
};

TEST_F(EqualScales, AnAnswerWritesTheLimitsIntoTheAutomaticYPlaceholders) {
  ASSERT_NE(plot_graph_access().answer_taken, nullptr) << "the graphs install the answer hook";
  const NumericalFormat number_format;
  // Empty placeholders count as automatic: both are written, flagged automatic.
  PlotRegion empty(buynullo(), buynullo());
  EXPECT_EQ(write_equal_scales_limits(empty, empty.plot, format, two_trace_data(), number_format), 1);
  EXPECT_DOUBLE_EQ(empty.shown(0), 4.5);
  EXPECT_DOUBLE_EQ(empty.shown(1), -0.5);
  EXPECT_TRUE(empty.limit(0)->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(empty.limit(1)->tstAttr(nattr::AUTO_FILLED));
  // A typed upper limit stays; the lower lies the span below it.
  PlotRegion typed(buyname("3"), buynullo());
  PlotData data = two_trace_data();
  data.automatic[2] = false;
  data.info[INFO_USED_Y_UPPER] = 3;
  EXPECT_EQ(write_equal_scales_limits(typed, typed.plot, format, data, number_format), 1);
  EXPECT_DOUBLE_EQ(typed.shown(0), 3);
  EXPECT_FALSE(typed.limit(0)->tstAttr(nattr::AUTO_FILLED));
  EXPECT_DOUBLE_EQ(typed.shown(1), -2);
  // Without equal scales the placeholders stay as they are.
  format.equal_scales = 0;
  PlotRegion off(buynullo(), buynullo());
  EXPECT_EQ(write_equal_scales_limits(off, off.plot, format, two_trace_data(), number_format), 0);
  EXPECT_EQ(off.limit(0)->NTYPE(), nw::NULLO);
}

}  // namespace
