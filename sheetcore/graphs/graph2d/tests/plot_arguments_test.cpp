// The placeholders of a PLOT node laid out around its graph through the equation layout walk:
// the older shape built up, expressions and limits placed beside and below the plot area,
// limits and markers hidden by the format and the editing state, limits of a graph without
// expressions cleared, and zoom writing its limits into the tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "display/font_styles.h"
#include "graph_fixture.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/plot_arguments.h"
#include "sheetmath/layout.h"
#include "sheetmath/layout_host.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* node(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

tree* automatic() {
  tree* n = buynullo();
  n->setAttr(nattr::AUTO_FILLED);
  return n;
}

// BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), list).
tree* side(tree* upper, tree* lower, tree* marker1, tree* marker2, tree* list) {
  return node(nw::BIND, node(nw::BIND, node(nw::BIND, upper, lower), node(nw::BIND, marker1, marker2)), list);
}

// A region whose layout runs the graph with a plot value set by the test.
struct PlotHost : LayoutHost {
  PlotData data;
  tree* current = nullptr;
  int rebuilt = 0;
  bool layout_plot(dspIC* ic, tree* plot) override {
    d2_graph_format* format = plot_node_format(plot);
    grfGraph2D& graph = grfGraph2D::of(*format);
    graph.set_plot_data(data);
    graph.bind_plot_node(plot);
    plot->box = layout_plot_arguments(ic, this, plot, graph);
    return true;
  }
  tree* current_node() const override { return current; }
  void set_cursor(tree* n, int) override { current = n; }
  void rebuild_cursor_stream() override { ++rebuilt; }
};

class PlotArgumentsTest : public testing::Test {
 protected:
  static constexpr int H = 18, W = 8;

  void SetUp() override {
    set_machine_grid_units({8, 8});
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    display.font_mapper = &styles;
    styles.init_ts_fonts();
    gc.set_display_format(&display, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
  }
  void TearDown() override {
    selltree(plot);
    reset_font_tables();
    reset_default_font_mapper();
    set_machine_grid_units({0, 0});
  }

  // PLOT(y side, x side) with its own format.
  tree* make_plot(tree* y, tree* x) {
    plot = node(nw::PLOT, y, x);
    format = new_2d_graph_format();
    format->hide_legend = 1;
    set_plot_node_format(plot, format);
    return plot;
  }

  // Lays the plot out (editing or not) and places every box relative to the node's origin.
  grfGraph2D& lay_out(bool editing) {
    display.cursor_flag = editing ? 1 : 0;
    layout_equation(&gc, host, plot);
    place_boxes(plot, 0);
    return grfGraph2D::of(*format);
  }

  PlotArgumentNodes nodes() { return plot_argument_nodes(plot); }
  static bool hidden(const tree* n) { return n->tstAttr(nattr::HIDDEN); }

  font_style_list styles;
  DisplayFormat display;
  RecordingContext gc{FixedMetrics{H, 14, 4, 3, W, 0, 0}};
  PlotHost host;
  tree* plot = nullptr;
  d2_graph_format* format = nullptr;
};

TEST_F(PlotArgumentsTest, OlderShapeIsBuiltUpAroundItsLists) {
  tree* y = buyname("f");
  tree* x = buyname("t");
  make_plot(y, x);
  lay_out(true);
  const PlotArgumentNodes n = nodes();
  ASSERT_TRUE(n.complete());
  EXPECT_EQ(n.y.list, y);
  EXPECT_EQ(n.x.list, x);
  for (const tree* p : {n.y.upper, n.y.lower, n.x.upper, n.x.lower, n.y.marker1, n.y.marker2, n.x.marker1,
                        n.x.marker2}) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NTYPE(), nw::NULLO);
    EXPECT_GT(p->box.width(), 0) << "a new placeholder is laid out";
  }
  EXPECT_EQ(y->parent->parent, plot);
  EXPECT_TRUE(y->parent->tstAttr(nattr::LEFT_CHILD));
  EXPECT_GE(host.rebuilt, 1) << "the cursor's stops include the new placeholders";
  // A second layout keeps the shape.
  lay_out(true);
  EXPECT_EQ(nodes().y.upper, n.y.upper);
}

TEST_F(PlotArgumentsTest, ExpressionsAndLimitsStandBesideAndBelowThePlotArea) {
  tree* f = buyname("f");
  tree* g = buyname("g");
  make_plot(side(buyname("9"), buyname("1"), buynullo(), buynullo(), node(nw::SEQUENCE, f, g)),
            side(buyname("5"), buyname("0"), buynullo(), buynullo(), buyname("t")));
  format->y_axis.autoscale = 0;
  const grfGraph2D& graph = lay_out(true);
  const shpRect a = graph.plot_area();
  const PlotArgumentNodes n = nodes();
  // The y side left of the plot area: limits at its top and bottom edges, right-aligned.
  EXPECT_LT(n.y.upper->box.right(), a.left());
  EXPECT_EQ(n.y.upper->box.top(), a.top());
  EXPECT_EQ(n.y.lower->box.bottom(), a.bottom());
  EXPECT_EQ(n.y.upper->box.right(), n.y.lower->box.right());
  // The expressions stacked, each above its trace's sample, inside the plot's height.
  EXPECT_EQ(f->box.left(), g->box.left());
  EXPECT_GT(g->box.top(), f->box.bottom());
  EXPECT_LT(f->box.right(), a.left());
  EXPECT_GE(f->box.top(), a.top());
  EXPECT_LE(g->box.bottom(), a.bottom());
  // The x side below the plot area: lower limit at its left edge, upper at its right edge,
  // the list centred.
  EXPECT_GT(n.x.list->box.top(), a.bottom());
  EXPECT_EQ(n.x.lower->box.left(), a.left());
  EXPECT_EQ(n.x.upper->box.right(), a.right());
  EXPECT_NEAR((n.x.list->box.left() + n.x.list->box.right()) / 2, (a.left() + a.right()) / 2, 1);
  // The node holds them all.
  for (const tree* p : {n.y.upper, n.y.lower, n.x.list, n.x.upper, n.x.lower, f, g}) {
    EXPECT_TRUE(p->box.isIn(plot->box));
    EXPECT_FALSE(hidden(p));
  }
}

TEST_F(PlotArgumentsTest, LimitsAreHiddenByFormatAndEditingState) {
  struct Case {
    const char* name;
    bool editing;
    bool autoscale;
    bool numbered;
    int limit;  // 0 empty, 1 automatic number, 2 typed
    bool hidden;
  };
  const Case cases[] = {
      {"editing shows an empty limit", true, true, true, 0, false},
      {"editing shows an automatic limit", true, true, true, 1, false},
      {"automatic axis hides a typed limit", false, true, true, 2, true},
      {"fixed axis shows a typed limit", false, false, true, 2, false},
      {"fixed axis hides an automatic limit", false, false, true, 1, true},
      {"fixed axis hides an empty limit", false, false, true, 0, true},
      {"unnumbered axis shows every limit", false, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree* limit = c.limit == 0 ? buynullo() : buyname("4");
    if (c.limit == 1) limit->setAttr(nattr::AUTO_FILLED);
    make_plot(side(limit, buynullo(), buynullo(), buynullo(), buyname("f")),
              side(buynullo(), buynullo(), buynullo(), buynullo(), buyname("t")));
    format->y_axis.autoscale = c.autoscale;
    format->y_axis.numbered = c.numbered;
    lay_out(c.editing);
    EXPECT_EQ(hidden(nodes().y.upper), c.hidden);
    selltree(plot);
    plot = nullptr;
  }
}

TEST_F(PlotArgumentsTest, GraphWithDataHidesLimitsUnlessEditing) {
  make_plot(side(buyname("4"), buyname("0"), buynullo(), buynullo(), buyname("f")),
            side(buyname("7"), buyname("0"), buynullo(), buynullo(), buyname("t")));
  format->x_axis.autoscale = format->y_axis.autoscale = 0;
  host.data = sample_plot({[](double x) { return x / 2; }}, 0, 7, 8);
  lay_out(false);
  PlotArgumentNodes n = nodes();
  for (const tree* p : {n.y.upper, n.y.lower, n.x.upper, n.x.lower}) EXPECT_TRUE(hidden(p));
  lay_out(true);
  n = nodes();
  for (const tree* p : {n.y.upper, n.y.lower, n.x.upper, n.x.lower}) EXPECT_FALSE(hidden(p));
}

TEST_F(PlotArgumentsTest, HiddenArgumentsShowOnlyWhileEditing) {
  make_plot(side(buynullo(), buynullo(), buynullo(), buynullo(), buyname("f")),
            side(buynullo(), buynullo(), buynullo(), buynullo(), buyname("t")));
  format->hide_arguments = 1;
  const int shown_left = [&] {
    lay_out(true);
    return grfGraph2D::of(*format).plot_area().left();
  }();
  EXPECT_FALSE(hidden(nodes().y.list));
  EXPECT_FALSE(hidden(nodes().x.list));
  const grfGraph2D& graph = lay_out(false);
  EXPECT_TRUE(hidden(nodes().y.list));
  EXPECT_TRUE(hidden(nodes().x.list));
  EXPECT_LT(graph.plot_area().left(), shown_left) << "the left margin shrinks";
}

TEST_F(PlotArgumentsTest, GraphWithoutExpressionsClearsAllButTypedLimits) {
  tree* typed = buyname("3");
  make_plot(side(buyname("8"), typed, buynullo(), buynullo(), buynullo()),
            side(buynullo(), buynullo(), buynullo(), buynullo(), buyname("t")));
  tree* filled = nodes().y.upper;
  filled->setAttr(nattr::AUTO_FILLED);
  tree* kept_x = nodes().x.upper;
  host.current = filled;
  lay_out(false);
  const PlotArgumentNodes n = nodes();
  EXPECT_NE(n.y.upper, filled) << "the automatic number is replaced";
  EXPECT_EQ(n.y.upper->NTYPE(), nw::NULLO);
  EXPECT_TRUE(hidden(n.y.upper));
  EXPECT_EQ(host.current, n.y.upper) << "the cursor leaves the freed node";
  EXPECT_EQ(n.y.lower, typed);
  EXPECT_EQ(n.x.upper, kept_x) << "the side with expressions keeps its limits";
}

TEST_F(PlotArgumentsTest, MarkersStandAtTheirLinesWhenInRange) {
  make_plot(side(buynullo(), buynullo(), buyname("2"), buyname("99"), buyname("f")),
            side(buynullo(), buynullo(), buyname("4"), buynullo(), buyname("t")));
  format->x_axis.show_markers = format->y_axis.show_markers = 1;
  host.data = sample_plot({[](double x) { return x; }}, 0, 8, 9);
  host.data.info[31] = 4;   // x marker 1
  host.data.info[30] = 2;   // y marker 1
  host.data.info[29] = 99;  // y marker 2, out of range
  const grfGraph2D& graph = lay_out(false);
  const shpRect a = graph.plot_area();
  const PlotArgumentNodes n = nodes();
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(4, 2, p));
  EXPECT_FALSE(hidden(n.x.marker1));
  EXPECT_NEAR((n.x.marker1->box.left() + n.x.marker1->box.right()) / 2, p.x, 1);
  EXPECT_GT(n.x.marker1->box.top(), n.x.list->box.bottom()) << "in the marker row below the x side";
  EXPECT_TRUE(n.x.marker1->box.isIn(plot->box));
  EXPECT_FALSE(hidden(n.y.marker1));
  EXPECT_GT(n.y.marker1->box.left(), a.right());
  EXPECT_NEAR((n.y.marker1->box.top() + n.y.marker1->box.bottom()) / 2, p.y, 1);
  EXPECT_TRUE(hidden(n.y.marker2)) << "out of range";
  EXPECT_TRUE(hidden(n.x.marker2)) << "empty";
  lay_out(true);
  EXPECT_FALSE(hidden(nodes().y.marker2));
  EXPECT_FALSE(hidden(nodes().x.marker2));
}

TEST_F(PlotArgumentsTest, TypedLimitsAreNotRoundedToTheGrid) {
  make_plot(side(automatic(), automatic(), buynullo(), buynullo(), buyname("f")),
            side(buyname("7"), automatic(), buynullo(), buynullo(), buyname("t")));
  host.data = sample_plot({[](double x) { return x * x; }}, 0, 7, 8);
  // 0 to 7 over 168 pixels rounds to 0 to 8 when the upper limit is automatic.
  EXPECT_DOUBLE_EQ(lay_out(false).data_window().x_upper, 8);
  // What the layout of the region reads of the tree: x upper typed.
  host.data.automatic[0] = false;
  EXPECT_DOUBLE_EQ(lay_out(false).data_window().x_upper, 7);
}

// The zoom's edits as the region would take them.
struct RecordingEditor : PlotLimitEditor {
  std::vector<tree*> replaced;
  int written = 0;
  void replace_limit(tree* old, tree* fresh) override {
    tree* parent = old->parent;
    if (parent->left == old) parent->hangLeft(fresh);
    else parent->hangRight(fresh);
    old->parent = nullptr;
    selltree(old);
    replaced.push_back(fresh);
  }
  void limits_written(tree*) override { ++written; }
};

double number_of(const tree* n) {
  if (n->NTYPE() == nw::UMINUS) return -std::strtod(n->right->text_or_empty(), nullptr);
  return std::strtod(n->text_or_empty(), nullptr);
}

TEST_F(PlotArgumentsTest, ZoomWritesTypedLimitsAndUnzoomRestoresThePlaceholders) {
  make_plot(side(automatic(), buyname("-2"), buynullo(), buynullo(), buyname("f")),
            side(automatic(), automatic(), buynullo(), buynullo(), buyname("t")));
  host.data = sample_plot({[](double x) { return x; }}, 0, 8, 9);
  grfGraph2D& graph = lay_out(false);
  RecordingEditor editor;
  graph.zoom_to({1, 3, 0.5, 2.5}, &editor);
  EXPECT_EQ(editor.replaced.size(), 4u);
  EXPECT_EQ(editor.written, 1);
  PlotLimitNodes limits = plot_limit_nodes(plot);  // y upper, y lower, x upper, x lower
  const double want[4] = {2.5, 0.5, 3, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(number_of(limits.node[k]), want[k]) << k;
    EXPECT_FALSE(limits.node[k]->tstAttr(nattr::AUTO_FILLED)) << "a zoom types its limits";
  }
  // A second zoom still unzooms to the first limits.
  graph.zoom_to({2, 3, 1, 2}, &editor);
  ASSERT_TRUE(graph.unzoom(&editor));
  limits = plot_limit_nodes(plot);
  EXPECT_EQ(limits.node[0]->NTYPE(), nw::NULLO);
  EXPECT_TRUE(limits.node[0]->tstAttr(nattr::AUTO_FILLED));
  EXPECT_STREQ(limits.node[1]->text_or_empty(), "-2");
  EXPECT_FALSE(limits.node[1]->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(limits.node[2]->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(limits.node[3]->tstAttr(nattr::AUTO_FILLED));
  EXPECT_EQ(editor.written, 3);
}

// A zoom's limits tell a thousandth of the chosen span, not fifteen digits.
TEST_F(PlotArgumentsTest, ZoomWritesLimitsWithTheDigitsOfItsSpan) {
  make_plot(side(automatic(), automatic(), buynullo(), buynullo(), buyname("f")),
            side(automatic(), automatic(), buynullo(), buynullo(), buyname("t")));
  host.data = sample_plot({[](double x) { return x; }}, -10, 10, 21);
  grfGraph2D& graph = lay_out(false);
  graph.zoom_to({-8.4523809523809, 4.1190476190476, 0.0123456789, 0.0987654321});
  const PlotLimitNodes limits = plot_limit_nodes(plot);  // y upper, y lower, x upper, x lower
  const struct {
    int node;
    const char* text;
  } WANT[] = {{0, "0.09877"}, {1, "0.01235"}, {2, "4.12"}, {3, "8.45"}};
  for (const auto& w : WANT) {
    const tree* n = limits.node[w.node];
    if (n->NTYPE() == nw::UMINUS) n = n->right;
    EXPECT_STREQ(n->text_or_empty(), w.text) << w.node;
  }
  const struct {
    double span;
    int decimals;
  } DECIMALS[] = {{12.57, 2}, {5, 3}, {1, 3}, {0.5, 4}, {2000, 0}, {1e-20, 15}, {0, 15}, {-5, 3}};
  for (const auto& d : DECIMALS) EXPECT_EQ(zoom_limit_decimals(d.span), d.decimals) << d.span;
}

// Long typed x limits stand at the ends of the axis without running into each other or into
// the x expression: what does not fit goes a row lower, and the graph grows by that row.
TEST_F(PlotArgumentsTest, LongXLimitsAreLaidOutWithoutOverlap) {
  auto boxes_apart = [](const tree* a, const tree* b) {
    const shpBox &p = a->box, &q = b->box;
    return p.right() <= q.left() || q.right() <= p.left() || p.bottom() <= q.top() || q.bottom() <= p.top();
  };
  for (const char* upper : {"4.1190476190476", "4"}) {
    selltree(plot);
    make_plot(side(automatic(), automatic(), buynullo(), buynullo(), buyname("f")),
              side(buyname(upper), buyname("-8.4523809523809"), buynullo(), buynullo(), buyname("time_in_seconds")));
    lay_out(true);
    const PlotArgumentNodes n = nodes();
    ASSERT_FALSE(hidden(n.x.lower));
    ASSERT_FALSE(hidden(n.x.upper));
    EXPECT_TRUE(boxes_apart(n.x.lower, n.x.list)) << upper;
    EXPECT_TRUE(boxes_apart(n.x.list, n.x.upper)) << upper;
    EXPECT_TRUE(boxes_apart(n.x.lower, n.x.upper)) << upper;
    EXPECT_LE(n.x.list->box.bottom(), plot->box.bottom()) << upper;
  }
  const XSideRows fits = x_side_rows(0, 300, 8, {40, 60, 40});
  EXPECT_EQ(fits.count, 1);
  const XSideRows crowded = x_side_rows(0, 150, 8, {110, 60, 110});
  EXPECT_EQ(crowded.count, 3);
  EXPECT_EQ(crowded.row, (std::array<int, 3>{0, 1, 2}));
  const XSideRows no_list = x_side_rows(0, 150, 8, {60, 0, 60});
  EXPECT_EQ(no_list.count, 1);
}

// Writing the limits recalculates; in a window the answer can arrive, and the graph be laid out
// again, before the editor returns. Unzoom has left the zoom by then: the whole data shows.
TEST_F(PlotArgumentsTest, AnswerLaidOutWhileUnzoomWritesShowsTheWholeData) {
  make_plot(side(automatic(), automatic(), buynullo(), buynullo(), buyname("f")),
            side(automatic(), automatic(), buynullo(), buynullo(), buyname("t")));
  host.data = sample_plot({[](double x) { return x; }}, 0, 8, 9);
  grfGraph2D& graph = lay_out(false);
  const DataWindow whole = graph.data_window();
  struct AnsweringEditor : RecordingEditor {
    std::function<void()> answer;
    void limits_written(tree* plot) override {
      RecordingEditor::limits_written(plot);
      if (answer) answer();
    }
  } editor;
  graph.zoom_to({1, 3, 0.5, 2.5}, &editor);
  lay_out(false);
  EXPECT_DOUBLE_EQ(graph.data_window().x_lower, 1);
  bool zoomed_at_answer = true;
  editor.answer = [&] {
    lay_out(false);
    zoomed_at_answer = graph.zoomed();
  };
  ASSERT_TRUE(graph.unzoom(&editor));
  EXPECT_FALSE(zoomed_at_answer);
  EXPECT_FALSE(graph.zoomed());
  ASSERT_TRUE(graph.laid_out_with_data());
  EXPECT_DOUBLE_EQ(graph.data_window().x_lower, whole.x_lower);
  EXPECT_DOUBLE_EQ(graph.data_window().x_upper, whole.x_upper);
  EXPECT_DOUBLE_EQ(graph.data_window().y_upper, whole.y_upper);
}

TEST_F(PlotArgumentsTest, FullViewLeavesEmptyAutomaticLimits) {
  make_plot(side(buyname("4"), buyname("1"), buynullo(), buynullo(), buyname("f")),
            side(buyname("6"), automatic(), buynullo(), buynullo(), buyname("t")));
  host.data = sample_plot({[](double x) { return x; }}, 0, 8, 9);
  grfGraph2D& graph = lay_out(false);
  graph.zoom_to({1, 3, 0.5, 2.5});  // without an owner the graph edits the tree itself
  graph.zoom_full_view();
  const PlotLimitNodes limits = plot_limit_nodes(plot);
  for (tree* n : limits.node) {
    EXPECT_EQ(n->NTYPE(), nw::NULLO);
    EXPECT_TRUE(n->tstAttr(nattr::AUTO_FILLED));
    EXPECT_EQ(n->parent->parent->parent->parent, plot);
  }
  EXPECT_FALSE(graph.zoomed());
  EXPECT_FALSE(graph.unzoom());
}

TEST_F(PlotArgumentsTest, PolarZoomSetsOnlyTheUpperRadialLimit) {
  make_plot(side(automatic(), automatic(), buynullo(), buynullo(), buyname("r")),
            side(automatic(), automatic(), buynullo(), buynullo(), buyname("a")));
  format->kind = 1;
  host.data = sample_plot({[](double) { return 2.0; }}, 0, 6.28, 50);
  grfGraph2D& graph = lay_out(false);
  ASSERT_TRUE(graph.is_polar());
  const PlotArgumentNodes before = nodes();
  EXPECT_TRUE(hidden(before.x.upper));
  EXPECT_TRUE(hidden(before.x.lower));
  DataWindow w = graph.data_window();
  w.y_upper = 1.5;
  graph.zoom_to(w);
  const PlotArgumentNodes n = nodes();
  EXPECT_DOUBLE_EQ(number_of(n.y.upper), 1.5);
  EXPECT_EQ(n.y.lower, before.y.lower);
  EXPECT_EQ(n.x.upper, before.x.upper);
  EXPECT_EQ(n.x.lower, before.x.lower);
}

}  // namespace
