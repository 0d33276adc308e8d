// Selecting a graph's parts by a click: axes, title and labels, what the format dialogs ask of
// the selection, and a click on no part.
#include "graph_fixture.h"

namespace {

shpPoint centre_of(const shpRect& r) { return {(r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2}; }

TEST_F(GraphTest, ClicksSelectTheXYGraphParts) {
  format.set_title("Response");
  format.x_axis.set_label("time");
  format.y_axis.set_label("volts");
  grfGraph2D& graph = draw(sample_plot({[](double x) { return x; }}, 0, 10, 11));
  struct Case {
    GraphPart part;
    const char* type;
    int axis_family, title_owner, label_owner;
  };
  const Case cases[] = {{GraphPart::x_axis, "grfOldAxis", 1, 0, 0},
                        {GraphPart::y_axis, "grfOldAxis", 1, 0, 0},
                        {GraphPart::title, "graphTitle", 0, 1, 0},
                        {GraphPart::x_label, "axisLabel", 0, 0, 1},
                        {GraphPart::y_label, "axisLabel", 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const shpRect box = graph.part_box(c.part);
    ASSERT_NE(box.left(), box.right());
    gc.clear();
    graph.route_selection(&gc, 5, centre_of(box).x, centre_of(box).y);
    EXPECT_EQ(graph.selected_part(), c.part);
    EXPECT_STREQ(graph.selected_type_name(), c.type);
    EXPECT_EQ(graph.selected_axis_family(), c.axis_family);
    EXPECT_EQ(graph.selected_title_owner(), c.title_owner);
    EXPECT_EQ(graph.selected_label_owner(), c.label_owner);
    EXPECT_FALSE(gc.of("dspPolyline").empty());  // the dotted outline
  }
  // Drag events select nothing; a click inside the plot area clears the selection.
  graph.route_selection(&gc, 4, 0, 0);
  EXPECT_EQ(graph.selected_part(), GraphPart::y_label);
  const shpRect& a = graph.plot_area();
  graph.route_selection(&gc, 5, (a.left() + a.right()) / 2, (a.top() + a.bottom()) / 2);
  EXPECT_EQ(graph.selected_part(), GraphPart::none);
  EXPECT_STREQ(graph.selected_type_name(), "");
  EXPECT_EQ(graph.selected_axis_family(), 0);
}

TEST_F(GraphTest, PolarTitleAndAxesAnswerThePolarOwner) {
  format.kind = 1;
  format.set_title("Pattern");
  PlotData data = sample_plot({[](double) { return 1.0; }}, 0, 6, 7);
  grfGraph2D& graph = draw(data);
  graph.select_part_at(&gc, centre_of(graph.part_box(GraphPart::title)));
  EXPECT_EQ(graph.selected_title_owner(), 2);
  graph.select_part_at(&gc, centre_of(graph.part_box(GraphPart::x_axis)));
  EXPECT_STREQ(graph.selected_type_name(), "grfAxisPolar");
  EXPECT_EQ(graph.selected_axis_family(), 2);
}

}  // namespace
