// The zoom and cross-hair windows as models: mouse gestures routed through a laid-out graph,
// the read-outs against the graph's own coordinate conversions, zoom writing the plot's limit
// placeholders and undoing it, and the binding of one window at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "graphformat/graph_part_dialogs.h"
#include "graphformat/graph_tool_windows.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/polar_graph.h"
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

tree* side(tree* upper, tree* lower, tree* list) {
  return node(nw::BIND, node(nw::BIND, node(nw::BIND, upper, lower), node(nw::BIND, buynullo(), buynullo())), list);
}

struct FakeToolHost : GraphToolHost {
  grfGraph2D* graph = nullptr;
  std::vector<std::string> statuses;
  int written = 0;
  int redraws = 0;
  grfGraph2D* current_graph() override { return graph; }
  void set_status(const char* key) override { statuses.emplace_back(key); }
  void redraw() override { ++redraws; }
  void replace_limit(tree* old, tree* fresh) override {
    tree* parent = old->parent;
    if (parent->left == old) parent->hangLeft(fresh);
    else parent->hangRight(fresh);
    old->parent = nullptr;
    selltree(old);
  }
  void limits_written(tree*) override { ++written; }
};

// An X-Y (or polar) graph of y = x over 0 to 8 (sampled at 9 points), laid out on a recording
// context, in a PLOT node whose limits are automatic.
class GraphTools : public testing::Test {
 protected:
  void SetUp() override {
    set_machine_grid_units({8, 8});
    bind_graph_tool(nullptr);
  }
  void TearDown() override {
    bind_graph_tool(nullptr);
    selltree(plot);
    set_machine_grid_units({0, 0});
  }

  grfGraph2D& make_graph(bool polar = false, bool y_log = false) {
    plot = node(nw::PLOT, side(automatic(), automatic(), buyname("f")), side(automatic(), automatic(), buyname("t")));
    d2_graph_format* format = new_2d_graph_format();
    format->hide_legend = 1;
    format->kind = polar ? 1 : 0;
    format->y_axis.log_scale = y_log;
    set_plot_node_format(plot, format);
    grfGraph2D& graph = grfGraph2D::of(*format);
    PlotData data;
    data.info.assign(40, kInfoUnset);
    std::vector<double> points;
    for (int i = 0; i <= 8; ++i) {
      points.push_back(i);
      points.push_back(polar ? 1 + i / 8.0 : i + 1);
    }
    data.traces.push_back(points);
    const double y_max = polar ? 2 : 9;
    data.info[INFO_X_MIN] = data.info[INFO_USED_X_LOWER] = 0;
    data.info[INFO_X_MAX] = data.info[INFO_USED_X_UPPER] = 8;
    data.info[INFO_Y_MIN] = data.info[INFO_USED_Y_LOWER] = 1;
    data.info[INFO_Y_MAX] = data.info[INFO_USED_Y_UPPER] = y_max;
    data.info[INFO_TRACE_COUNT] = 1;
    graph.set_plot_data(data);
    graph.bind_plot_node(plot);
    graph.pack(&gc);
    host.graph = &graph;
    return graph;
  }

  // A press, a drag and a release routed through the graph as the region routes them.
  void drag(grfGraph2D& graph, shpPoint from, shpPoint to) {
    graph.route_selection(&gc, 3, from.x, from.y);
    graph.route_selection(&gc, 4, to.x, to.y);
    graph.route_selection(&gc, 5, to.x, to.y);
  }

  static double number_of(const tree* n) {
    if (n->NTYPE() == nw::UMINUS) return -std::strtod(n->right->text_or_empty(), nullptr);
    return std::strtod(n->text_or_empty(), nullptr);
  }

  RecordingContext gc;
  FakeToolHost host;
  tree* plot = nullptr;
};

TEST_F(GraphTools, ZoomRectangleBecomesTheLimitsAndUnzoomRestoresThem) {
  grfGraph2D& graph = make_graph();
  ZoomToolModel zoom(host);
  zoom.activate();
  const shpRect a = graph.plot_area();
  const shpPoint from{a.left() + 20, a.top() + 10}, to{a.left() + 80, a.top() + 70};
  drag(graph, from, to);
  ASSERT_TRUE(zoom.rectangle_present());
  EXPECT_EQ(zoom.rectangle(), shpRect(from.x, from.y, to.x, to.y));
  // The rectangle is drawn inverted over the graph while it is present.
  EXPECT_EQ(graph.zoom_overlay().rect, zoom.rectangle());
  gc.clear();
  graph.show(&gc);
  ASSERT_FALSE(gc.of("xor_draw_shape").empty());
  EXPECT_EQ(gc.of("xor_draw_shape").back().args, (std::vector<int>{from.x, from.y, to.x, to.y, XOR_RECTANGLE}));
  DataWindow want;
  ASSERT_TRUE(graph.pixel_to_data({from.x, to.y}, want.x_lower, want.y_lower));
  ASSERT_TRUE(graph.pixel_to_data({to.x, from.y}, want.x_upper, want.y_upper));
  EXPECT_EQ(zoom.working_limits(), want);
  EXPECT_NEAR(std::strtod(zoom.field(ZoomToolModel::X_LOWER).c_str(), nullptr), want.x_lower, 1e-5);
  EXPECT_NEAR(std::strtod(zoom.field(ZoomToolModel::Y_UPPER).c_str(), nullptr), want.y_upper, 1e-5);
  EXPECT_TRUE(zoom.can_zoom());
  EXPECT_FALSE(zoom.can_unzoom());

  ASSERT_TRUE(zoom.zoom());
  EXPECT_EQ(host.written, 1) << "the region is edited and calculated again";
  EXPECT_TRUE(zoom.field(ZoomToolModel::X_LOWER).empty());
  const PlotLimitNodes limits = plot_limit_nodes(plot);  // y upper, y lower, x upper, x lower
  // Written with the digits that resolve a thousandth of the new span.
  EXPECT_NEAR(number_of(limits.node[2]), want.x_upper, 1e-3 * std::fabs(want.x_upper - want.x_lower));
  EXPECT_NEAR(number_of(limits.node[1]), want.y_lower, 1e-3 * std::fabs(want.y_upper - want.y_lower));
  EXPECT_FALSE(limits.node[0]->tstAttr(nattr::AUTO_FILLED));
  EXPECT_TRUE(zoom.can_unzoom());
  EXPECT_EQ(graph.zoom_overlay(), grfGraph2D::ZoomOverlay{}) << "no rectangle after the zoom";

  ASSERT_TRUE(zoom.unzoom());
  for (tree* n : plot_limit_nodes(plot).node) {
    EXPECT_EQ(n->NTYPE(), nw::NULLO);
    EXPECT_TRUE(n->tstAttr(nattr::AUTO_FILLED)) << "automatic limits stay automatic";
  }
  EXPECT_FALSE(zoom.can_unzoom());
}

TEST_F(GraphTools, ZoomRefusalsAndEdges) {
  grfGraph2D& graph = make_graph();
  ZoomToolModel zoom(host);
  zoom.activate();
  const shpRect a = graph.plot_area();
  // Without a rectangle Zoom refuses.
  EXPECT_FALSE(zoom.zoom());
  EXPECT_EQ(host.statuses.back(), "CantXYZoom");
  // A press outside the plot area starts no rectangle.
  drag(graph, {a.left() - 5, a.top() + 5}, {a.left() + 40, a.top() + 40});
  EXPECT_FALSE(zoom.rectangle_present());
  EXPECT_TRUE(zoom.field(ZoomToolModel::X_LOWER).empty());
  // A rectangle dragged against the right edge stops there with its size kept.
  drag(graph, {a.left() + 10, a.top() + 10}, {a.left() + 50, a.top() + 30});
  ASSERT_TRUE(zoom.rectangle_present());
  drag(graph, {a.left() + 20, a.top() + 20}, {a.right() + 100, a.top() + 20});
  EXPECT_EQ(zoom.rectangle(), shpRect(a.right() - 40, a.top() + 10, a.right(), a.top() + 30));
  // Logarithmic axes cannot be zoomed.
  selltree(plot);
  plot = nullptr;
  grfGraph2D& log_graph = make_graph(false, true);
  ZoomToolModel log_zoom(host);
  log_zoom.activate();
  drag(log_graph, {log_graph.plot_area().left() + 10, log_graph.plot_area().top() + 10},
       {log_graph.plot_area().left() + 40, log_graph.plot_area().top() + 40});
  EXPECT_FALSE(log_zoom.rectangle_present());
  EXPECT_EQ(host.statuses.back(), "ZoomLog");
}

TEST_F(GraphTools, FullViewAndCancel) {
  grfGraph2D& graph = make_graph();
  ZoomToolModel zoom(host);
  zoom.activate();
  EXPECT_FALSE(zoom.full_view()) << "no gesture on the graph yet";
  const shpRect a = graph.plot_area();
  drag(graph, {a.left() + 20, a.top() + 10}, {a.left() + 80, a.top() + 70});
  ASSERT_TRUE(zoom.zoom());
  drag(graph, {a.left() + 30, a.top() + 30}, {a.left() + 60, a.top() + 60});
  ASSERT_TRUE(zoom.full_view());
  for (tree* n : plot_limit_nodes(plot).node) {
    EXPECT_EQ(n->NTYPE(), nw::NULLO);
    EXPECT_TRUE(n->tstAttr(nattr::AUTO_FILLED));
  }
  // Cancel after a zoom undoes it and unbinds the window.
  drag(graph, {a.left() + 20, a.top() + 10}, {a.left() + 80, a.top() + 70});
  ASSERT_TRUE(zoom.zoom());
  zoom.cancel();
  EXPECT_FALSE(graph.zoomed());
  EXPECT_FALSE(zoom.bound());
  EXPECT_EQ(host.statuses.back(), "");
}

TEST_F(GraphTools, OneToolIsBoundAndTakesTheGraphsEvents) {
  grfGraph2D& graph = make_graph();
  {
    ZoomToolModel zoom(host);
    CrossHairModel trace(host);
    zoom.activate();
    EXPECT_TRUE(zoom.bound());
    trace.activate();
    EXPECT_TRUE(trace.bound());
    EXPECT_FALSE(zoom.bound());
    const shpRect a = graph.plot_area();
    drag(graph, {a.left() + 20, a.top() + 10}, {a.left() + 80, a.top() + 70});
    EXPECT_FALSE(zoom.rectangle_present()) << "the events went to the cross-hair";
    EXPECT_FALSE(trace.first().empty());
  }
  EXPECT_EQ(bound_graph_tool(), nullptr) << "a closed window is unbound";
  // Without a tool a release selects the part under the point.
  const shpRect y_axis = graph.part_box(GraphPart::y_axis);
  graph.route_selection(&gc, 5, (y_axis.left() + y_axis.right()) / 2, (y_axis.top() + y_axis.bottom()) / 2);
  EXPECT_EQ(graph.selected_part(), GraphPart::y_axis);
}

TEST_F(GraphTools, CrossHairReadsTheTracePointOrThePointer) {
  grfGraph2D& graph = make_graph();
  CrossHairModel trace(host);
  trace.activate();
  EXPECT_STREQ(trace.title_key(), "XYCrosshairDlg");
  EXPECT_STREQ(trace.first_caption_key(), "XCrosshairLabel");
  EXPECT_STREQ(trace.second_button_key(), "YCrosshairButton");
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(3, 4, p));
  // Tracking: the nearest trace point, its values read out.
  ASSERT_TRUE(trace.move_to({p.x + 2, p.y - 3}));
  EXPECT_EQ(trace.position(), p);
  EXPECT_DOUBLE_EQ(std::strtod(trace.first().c_str(), nullptr), 3);
  EXPECT_DOUBLE_EQ(std::strtod(trace.second().c_str(), nullptr), 4);
  ASSERT_TRUE(trace.step_point(2));
  EXPECT_DOUBLE_EQ(std::strtod(trace.first().c_str(), nullptr), 5);
  EXPECT_DOUBLE_EQ(std::strtod(trace.second().c_str(), nullptr), 6);
  // Not tracking: the pointer's own coordinates.
  trace.set_track_data(false);
  const shpPoint q{p.x + 7, p.y - 11};
  ASSERT_TRUE(trace.move_to(q));
  double x = 0, y = 0;
  ASSERT_TRUE(graph.pixel_to_data(q, x, y));
  EXPECT_NEAR(std::strtod(trace.first().c_str(), nullptr), x, 1e-3);
  EXPECT_NEAR(std::strtod(trace.second().c_str(), nullptr), y, 1e-3);
  // Outside the plot area nothing moves.
  EXPECT_FALSE(trace.move_to({graph.plot_area().left() - 3, q.y}));
  EXPECT_EQ(trace.position(), q);
}

// The cross-hair is drawn over the graph while the trace window is open; once the window has
// closed the graph is drawn again without it, in both kinds of graph.
TEST_F(GraphTools, TheCrossHairGoesWithItsWindow) {
  for (const bool polar : {false, true}) {
    SCOPED_TRACE(polar ? "polar" : "X-Y");
    selltree(plot);
    grfGraph2D& graph = make_graph(polar);
    const auto cross_hair_lines = [&] {
      gc.clear();
      graph.show(&gc);
      int lines = 0;
      for (const RecordedOp& op : gc.of("xor_draw_shape")) lines += op.args.back() == XOR_LINE ? 1 : 0;
      return lines;
    };
    {
      CrossHairModel trace(host);
      trace.activate();
      shpPoint p;
      ASSERT_TRUE(graph.data_to_pixel(3, polar ? 1.375 : 4, p));
      ASSERT_TRUE(trace.move_to(p));
      ASSERT_GT(cross_hair_lines(), 0) << "no cross-hair drawn while the window is open";
      host.redraws = 0;
    }
    EXPECT_EQ(cross_hair_lines(), 0) << "the cross-hair is drawn after its window closed";
    EXPECT_GT(host.redraws, 0) << "the graph was not drawn again when the window closed";
  }
  bind_graph_tool(nullptr);
}

TEST_F(GraphTools, PolarCrossHairReadsRadiusAndAngle) {
  grfGraph2D& graph = make_graph(true);
  CrossHairModel trace(host);
  trace.activate();
  EXPECT_STREQ(trace.title_key(), "PolarCrosshairDlg");
  EXPECT_STREQ(trace.second_caption_key(), "AngleCrosshairLabel");
  EXPECT_STREQ(trace.first_button_key(), "RadiusCrosshairButton");
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(1, 1.125, p));  // angle 1 radian, radius 1.125
  ASSERT_TRUE(trace.move_to(p));
  EXPECT_NEAR(std::strtod(trace.first().c_str(), nullptr), 1.125, 1e-9);
  EXPECT_NEAR(std::strtod(trace.second().c_str(), nullptr), 180 / 3.14159265358979, 1e-4);
  ZoomToolModel zoom(host);
  EXPECT_STREQ(zoom.title_key(), "PolarZoomTitle");

  // Without tracking: the circle through the pointer (radial limits 0 to 2 over 63 pixels) and
  // the pointer's angle, counterclockwise from the right.
  trace.set_track_data(false);
  trace.activate();
  const shpRect a = graph.plot_area();
  const shpPoint c{a.left() + 63, a.top() + 64};
  struct Case {
    shpPoint p;
    double radius, angle;
  };
  for (const Case& k : {Case{{c.x + 21, c.y}, 2.0 / 3, 0}, Case{{c.x, c.y - 42}, 4.0 / 3, 90},
                        Case{{c.x, c.y + 62}, 2.0 * 62 / 63, 270}}) {
    graph.route_selection(&gc, 3, k.p.x, k.p.y);
    EXPECT_NEAR(std::strtod(trace.first().c_str(), nullptr), k.radius, 1e-3);
    EXPECT_DOUBLE_EQ(std::strtod(trace.second().c_str(), nullptr), k.angle);
  }
  // A press in the plot square's corner, outside the circle, is ignored; a drag there stops on
  // the rim.
  const std::string before = trace.first();
  graph.route_selection(&gc, 3, a.left() + 1, a.top() + 1);
  EXPECT_EQ(trace.first(), before);
  EXPECT_EQ(trace.second(), "270");
  graph.route_selection(&gc, 4, a.left() + 1, a.top() + 1);
  EXPECT_NEAR(std::strtod(trace.first().c_str(), nullptr), 2, 0.04) << "on the rim, within a pixel";
  EXPECT_NEAR(std::strtod(trace.second().c_str(), nullptr), 135, 1);
  EXPECT_LE(std::hypot(trace.position().x - c.x, trace.position().y - c.y), 64);
}

// The polar zoom: a circle dragged from the plot centre (radial limits 0 to 2 over a plot
// circle of 63 pixels) whose radius becomes the upper radial limit.
TEST_F(GraphTools, PolarZoomDragsACircleFromTheCentre) {
  auto& polar = dynamic_cast<polarGraph&>(make_graph(true));
  ZoomToolModel zoom(host);
  zoom.activate();
  const shpRect a = polar.plot_area();
  ASSERT_EQ(a.width(), 126);
  const shpPoint c{a.left() + 63, a.top() + 1 + a.height() / 2};
  struct Case {
    shpPoint p;
    int distance;
    double angle;
    bool outside;
  };
  // Angles grow counterclockwise on the screen; a point beyond the circle goes to its rim.
  const Case cases[] = {{{c.x + 30, c.y}, 30, 0, false},    {{c.x, c.y - 30}, 30, 90, false},
                        {{c.x - 30, c.y}, 30, 180, false},  {{c.x, c.y + 30}, 30, 270, false},
                        {{c.x + 100, c.y}, 63, 0, true}};
  for (const Case& k : cases) {
    const PolarCursor pc = polar.cursor_to_polar(k.p);
    EXPECT_EQ(pc.distance, k.distance);
    EXPECT_DOUBLE_EQ(pc.angle, k.angle);
    EXPECT_EQ(pc.outside, k.outside);
    if (k.outside) EXPECT_EQ(pc.point, shpPoint(c.x + 63, c.y));
  }
  EXPECT_DOUBLE_EQ(polar.pixels_to_radius(63), 2);

  // A press at the centre chooses no radius: Zoom is refused.
  drag(polar, c, c);
  EXPECT_EQ(zoom.field(ZoomToolModel::RADIUS), "");
  EXPECT_FALSE(zoom.can_zoom());
  EXPECT_FALSE(zoom.zoom());
  EXPECT_EQ(host.statuses.back(), "CantXYZoom");
  // Dragged beyond the plot circle, the circle stays on the rim at the radial maximum.
  drag(polar, {c.x + 5, c.y}, {a.right() + 40, c.y});
  EXPECT_EQ(zoom.circle(), 63);
  EXPECT_DOUBLE_EQ(zoom.zoom_radius(), 2);
  // Two thirds of the way out: radius 4/3, drawn inverted around the centre.
  drag(polar, {c.x + 5, c.y}, {c.x, c.y + 42});
  EXPECT_EQ(zoom.circle(), 42);
  EXPECT_NEAR(zoom.zoom_radius(), 4.0 / 3, 1e-12);
  EXPECT_NEAR(std::strtod(zoom.field(ZoomToolModel::RADIUS).c_str(), nullptr), 4.0 / 3, 1e-5);
  gc.clear();
  polar.show(&gc);
  const auto ellipses = gc.of("xor_draw_shape");
  ASSERT_FALSE(ellipses.empty());
  EXPECT_EQ(ellipses.back().args, (std::vector<int>{c.x - 42, c.y - 42, c.x + 43, c.y + 43, XOR_ELLIPSE}));

  tree* const others[3] = {plot_limit_nodes(plot).node[1], plot_limit_nodes(plot).node[2],
                           plot_limit_nodes(plot).node[3]};
  ASSERT_TRUE(zoom.can_zoom());
  ASSERT_TRUE(zoom.zoom());
  EXPECT_EQ(polar.zoom_overlay().circle, -1);
  // Only the upper radial limit is written, as a typed number; the graph draws out to it.
  tree* upper = plot_limit_nodes(plot).node[0];
  EXPECT_FALSE(upper->tstAttr(nattr::AUTO_FILLED));
  EXPECT_NEAR(number_of(upper), 4.0 / 3, 4.0 / 3 * 1e-3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(plot_limit_nodes(plot).node[k + 1], others[k]);
  EXPECT_EQ(host.written, 1);
  polar.pack(&gc);
  EXPECT_NEAR(polar.radial_max(), 4.0 / 3, 4.0 / 3 * 1e-3);
  // Full view leaves the upper radial limit empty and automatic, the others as they were.
  drag(polar, {c.x + 5, c.y}, {c.x + 20, c.y});
  ASSERT_TRUE(zoom.full_view());
  upper = plot_limit_nodes(plot).node[0];
  EXPECT_EQ(upper->NTYPE(), nw::NULLO);
  EXPECT_TRUE(upper->tstAttr(nattr::AUTO_FILLED));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(plot_limit_nodes(plot).node[k + 1], others[k]);
}

TEST_F(GraphTools, PolarZoomRefusesALogarithmicAxis) {
  grfGraph2D& graph = make_graph(true, true);
  ZoomToolModel zoom(host);
  zoom.activate();
  const shpRect a = graph.plot_area();
  drag(graph, {a.left() + 63, a.top() + 64}, {a.left() + 90, a.top() + 64});
  EXPECT_EQ(host.statuses.back(), "ZoomLog");
  EXPECT_FALSE(zoom.can_zoom());
  EXPECT_EQ(zoom.circle(), -1);
}

// A double click opens the dialog of the part a click selected; the axis dialog edits the graph.
TEST_F(GraphTools, DoubleClickOpensTheSelectedPartsDialog) {
  grfGraph2D& graph = make_graph();
  graph.format().set_title("Growth");
  copy_graph_text(graph.format().x_axis.label, "time");
  graph.format().x_axis.show_label = 1;
  graph.pack(&gc);
  struct Case {
    GraphPart part;
    GraphPartDialog dialog;
    int code;
    bool x_axis;
  };
  const Case cases[] = {
      {GraphPart::x_axis, GraphPartDialog::axis_format, 1, true},
      {GraphPart::y_axis, GraphPartDialog::axis_format, 1, false},
      {GraphPart::title, GraphPartDialog::title, 1, false},
      {GraphPart::x_label, GraphPartDialog::axis_labels, 1, false},
  };
  for (const Case& c : cases) {
    const shpRect box = graph.part_box(c.part);
    ASSERT_NE(box.left(), box.right()) << static_cast<int>(c.part);
    ASSERT_EQ(graph.select_part_at(nullptr, {(box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2}), c.part);
    const GraphPartDialogChoice choice = graph_part_dialog_for(graph);
    EXPECT_EQ(choice.dialog, c.dialog) << static_cast<int>(c.part);
    EXPECT_EQ(choice.code, c.code);
    EXPECT_EQ(choice.x_axis, c.x_axis);
  }
  graph.select_part_at(nullptr, {-100, -100});
  EXPECT_EQ(graph_part_dialog_for(graph).dialog, GraphPartDialog::format_sheet);

  GraphAxisHost y_axis(graph, false);
  axisData data = y_axis.axis_data();
  EXPECT_EQ(data.axis_kind, 2);
  EXPECT_EQ(data.range.upper, graph.data_window().y_upper);
  const int redraws = graph.redraw_count();
  data.format.log_scale = 1;
  y_axis.set_axis_data(data);
  EXPECT_EQ(graph.y_axis().log_scale, 1);
  EXPECT_EQ(graph.x_axis().log_scale, 0);
  EXPECT_GT(graph.redraw_count(), redraws);
}

}  // namespace
