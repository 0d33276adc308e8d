// X-Y graphs drawn through the recording context: trace points against the axis transform
// worked out here, tick numbers, markers, the trace cursor, zoom and the errors that leave only
// the frame.
#include <cmath>
#include <string>

#include "graph_fixture.h"
#include "sheetgraph/axis_scale.h"
#include "sheetgraph/xy_graph.h"

namespace {

// The pixel of a data value by the mapping of the trace set, from the plot area and limits.
shpPoint expected_pixel(const shpRect& a, const DataWindow& w, double x, double y, bool x_log, bool y_log) {
  auto unit = [](double v, bool log) { return log ? std::log10(v) : v; };
  const double fx = (unit(x, x_log) - unit(w.x_lower, x_log)) / (unit(w.x_upper, x_log) - unit(w.x_lower, x_log));
  const double fy = (unit(y, y_log) - unit(w.y_lower, y_log)) / (unit(w.y_upper, y_log) - unit(w.y_lower, y_log));
  return {static_cast<int>(std::floor((a.right() - a.left()) * fx + 0.5 + a.left() + 0.5)),
          static_cast<int>(std::floor(a.bottom() - ((a.bottom() - a.top()) * fy + 0.5) + 0.5))};
}

struct TraceCase {
  const char* name;
  SampledFunction f;
  double lo, hi;
  bool x_log, y_log;
  DataWindow window;  // the limits the axes round to
};

TEST_F(GraphTest, DrawnTracePointsFollowTheAxisTransform) {
  const TraceCase cases[] = {
      {"line", [](double x) { return 2 * x - 3; }, 0, 10, false, false, {0, 10, -10, 20}},
      {"square", [](double x) { return x * x; }, 0, 10, false, false, {0, 10, 0, 100}},
      {"sine", [](double x) { return std::sin(x); }, -3, 3, false, false, {-4, 4, -1, 1}},
      {"exp on log y", [](double x) { return std::exp(x); }, 0, 5, false, true, {0, 6, 1, 1000}},
      {"log on log x", [](double x) { return std::log10(x); }, 1, 1000, true, false, {1, 1000, 0, 4}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    format.x_axis.log_scale = c.x_log;
    format.y_axis.log_scale = c.y_log;
    const PlotData data = sample_plot({c.f}, c.lo, c.hi, 101);
    grfGraph2D& graph = draw(data);
    ASSERT_STREQ(graph.plot_error(), "");
    const DataWindow& w = graph.data_window();
    EXPECT_NEAR(w.x_lower, c.window.x_lower, 1e-9);
    EXPECT_NEAR(w.x_upper, c.window.x_upper, 1e-9);
    EXPECT_NEAR(w.y_lower, c.window.y_lower, 1e-9);
    EXPECT_NEAR(w.y_upper, c.window.y_upper, 1e-9);
    // The polyline drops a point equal to the one before it.
    std::vector<shpPoint> want;
    for (size_t i = 0; i < 101; ++i) {
      const shpPoint p = expected_pixel(graph.plot_area(), c.window, data.traces[0][2 * i], data.traces[0][2 * i + 1],
                                        c.x_log, c.y_log);
      if (want.empty() || want.back() != p) want.push_back(p);
    }
    const auto lines = drawn_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].size(), 50u);
    EXPECT_EQ(lines[0], want);
  }
}

TEST_F(GraphTest, MissingPointsBreakTheLine) {
  PlotData data = sample_plot({[](double x) { return x; }}, 0, 10, 11);
  data.traces[0][2 * 5 + 1] = -2e307;
  draw(data);
  const auto lines = drawn_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 5u);
  EXPECT_EQ(lines[1].size(), 5u);
}

TEST_F(GraphTest, TickNumbersFollowTheAxisScale) {
  auto& graph = static_cast<xyGraph&>(draw(sample_plot({[](double x) { return x * x; }}, 0, 7, 8)));
  // x: 0 to 7 over 168 pixels with a grid unit of 8 gives spacing 2 and limits 0 and 8.
  std::vector<std::string> x_texts, y_texts;
  for (const TickLabel& t : graph.x_ticks()) x_texts.push_back(t.text);
  for (const TickLabel& t : graph.y_ticks()) y_texts.push_back(t.text);
  EXPECT_EQ(x_texts, (std::vector<std::string>{"0", "2", "4", "6", "8"}));
  EXPECT_EQ(y_texts, (std::vector<std::string>{"0", "20", "40", "60"}));
  const int width = graph.plot_area().right() - graph.plot_area().left();
  EXPECT_EQ(graph.x_ticks().back().offset, width);
  EXPECT_EQ(graph.x_ticks()[2].offset, width / 2);
  // Every number is drawn: the x numbers below the plot area.
  int drawn = 0;
  for (const RecordedOp& op : gc.ops)
    if ((op.op == "dspTextOut" || op.op == "dspExtTextOut") && op.text == "6") ++drawn;
  EXPECT_GE(drawn, 1);
}

TEST_F(GraphTest, LogAxisNumbersAreDecades) {
  format.y_axis.log_scale = 1;
  auto& graph = static_cast<xyGraph&>(draw(sample_plot({[](double x) { return std::pow(10.0, x); }}, -1, 2, 31)));
  std::vector<std::string> texts;
  for (const TickLabel& t : graph.y_ticks()) texts.push_back(t.text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], "1");
  EXPECT_EQ(texts[3], "100");
}

TEST_F(GraphTest, TypedLimitsAreNotRounded) {
  PlotData data = sample_plot({[](double x) { return x; }}, 0.3, 9.7, 11);
  data.automatic[0] = false;  // x upper typed
  grfGraph2D& graph = draw(data);
  EXPECT_DOUBLE_EQ(graph.data_window().x_upper, 9.7);
  EXPECT_DOUBLE_EQ(graph.data_window().x_lower, 0);
}

TEST_F(GraphTest, NonPositiveLogLimitDrawsOnlyTheFrame) {
  format.x_axis.log_scale = 1;
  grfGraph2D& graph = draw(sample_plot({[](double x) { return x; }}, 0, 10, 11));
  EXPECT_STREQ(graph.plot_error(), "MustBePositivePlot");
  EXPECT_TRUE(drawn_lines().empty());
  EXPECT_EQ(gc.of("dspPolyline").size(), 1u);  // the frame
}

TEST_F(GraphTest, CrossedAxesStandAtZero) {
  format.axes_style = 2;
  struct Case {
    double lo, hi;
    double fraction;  // of the width from the left
  };
  for (const Case c : {Case{-4, 12, 0.25}, Case{2, 5, 0}, Case{-5, -2, 1}}) {
    auto& graph = static_cast<xyGraph&>(draw(sample_plot({[](double x) { return x; }}, c.lo, c.hi, 5)));
    const shpRect& a = graph.plot_area();
    const DataWindow& w = graph.data_window();
    const double f = w.x_lower < 0 && w.x_upper > 0 ? -w.x_lower / (w.x_upper - w.x_lower) : c.fraction;
    EXPECT_EQ(graph.crossing().x, a.left() + static_cast<int>((a.right() - a.left()) * f)) << c.lo;
  }
}

TEST_F(GraphTest, MarkersInsideTheRangeAreDrawn) {
  format.x_axis.show_markers = 1;
  PlotData data = sample_plot({[](double x) { return x; }}, 0, 10, 11);
  data.info[31] = 5;   // x marker 1
  data.info[32] = 11;  // outside: not drawn
  grfGraph2D& graph = draw(data);
  const shpRect& a = graph.plot_area();
  int marker_lines = 0;
  for (const RecordedOp& op : gc.ops)
    if (op.op == "dspLineTo" && op.pen_style == PEN_DOT) {
      ++marker_lines;
      EXPECT_EQ(op.args[0], a.left() + (a.right() - a.left()) / 2);
    }
  EXPECT_EQ(marker_lines, 1);
}

TEST_F(GraphTest, TraceCursorReadsTheFunctionValues) {
  const SampledFunction f = [](double x) { return std::cos(x) * 3; };
  grfGraph2D& graph = draw(sample_plot({[](double x) { return x; }, f}, 0, 6, 61));
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(2.0, f(2.0), p));
  const TracePoint t = graph.locate_trace_point(p);
  ASSERT_TRUE(t.found());
  EXPECT_EQ(t.trace, 1);
  EXPECT_EQ(t.index, 20);
  EXPECT_DOUBLE_EQ(t.x, 2.0);
  EXPECT_DOUBLE_EQ(t.y, f(2.0));
  const TracePoint next = graph.step_trace_point(3);
  EXPECT_EQ(next.index, 23);
  EXPECT_DOUBLE_EQ(next.y, f(next.x));
  EXPECT_EQ(graph.step_trace_point(1000).index, 60);  // stops at the end
  EXPECT_NE(graph.readout().find("y = " + std::to_string(f(6.0)).substr(0, 5)), std::string::npos)
      << graph.readout();
}

TEST_F(GraphTest, ZoomKeepsTheChosenWindow) {
  const PlotData data = sample_plot({[](double x) { return x * x; }}, 0, 10, 101);
  grfGraph2D& graph = draw(data);
  const DataWindow before = graph.data_window();
  int redraws = 0;
  graph.set_redraw_hook([&] { ++redraws; });
  const DataWindow chosen{2.5, 4.25, 7, 17.5};
  graph.zoom_to(chosen);
  EXPECT_EQ(redraws, 1);
  graph.pack(&gc);
  EXPECT_EQ(graph.data_window(), chosen);
  EXPECT_TRUE(graph.zoomed());
  EXPECT_DOUBLE_EQ(graph.plot_data().info[INFO_USED_X_LOWER], 2.5);  // written back as the limits
  // A rectangle of pixels chooses the window under it, kept as is.
  const shpRect& a = graph.plot_area();
  const shpRect rect(a.left() + 10, a.top() + 20, a.left() + 60, a.top() + 70);
  double x0, y0, x1, y1;
  graph.pixel_to_data({rect.left(), rect.bottom()}, x0, y0);
  graph.pixel_to_data({rect.right(), rect.top()}, x1, y1);
  ASSERT_TRUE(graph.zoom_to_rect(rect));
  graph.pack(&gc);
  EXPECT_EQ(graph.data_window(), (DataWindow{x0, x1, y0, y1}));
  EXPECT_FALSE(graph.zoom_to_rect(shpRect(5, 5, 5, 40)));  // empty
  ASSERT_TRUE(graph.unzoom());
  graph.pack(&gc);
  EXPECT_EQ(graph.data_window(), before);
  EXPECT_FALSE(graph.unzoom());
}

TEST_F(GraphTest, FormatsApplyAndChangeTheGraphKind) {
  grfGraph2D& graph = draw(sample_plot({[](double x) { return x; }}, 0, 10, 11));
  int redraws = 0;
  graph.set_redraw_hook([&] { ++redraws; });
  d2_graph_format other;
  other.set_title("Response");
  other.x_axis.grid_lines = 1;
  graph.apply_format(other);
  EXPECT_EQ(redraws, 1);
  EXPECT_STREQ(graph.title(), "Response");
  EXPECT_EQ(graph.x_axis().grid_lines, 1);
  d2_graph_format polar(1);
  graph.apply_format(polar);
  grfGraph2D& again = grfGraph2D::of(format);
  EXPECT_TRUE(again.is_polar());
  EXPECT_EQ(again.plot_data().traces.size(), 1u);  // the data moves to the new graph
}

TEST_F(GraphTest, GridLinesUseTheGridColour) {
  format.x_axis.grid_lines = 1;
  format.x_axis.grid_colour = 0x00FF0000;  // blue
  draw(sample_plot({[](double x) { return x; }}, 0, 7, 8));
  int blue = 0;
  for (const RecordedOp& op : gc.of("dspLineTo"))
    if (op.pen_color == tsryRGBcolor(0, 0, 255)) ++blue;
  EXPECT_EQ(blue, 5);  // 0, 2, 4, 6, 8
}

}  // namespace

namespace {

// Values a file or a failed evaluation may hand over: never a crash or an endless loop.
TEST_F(GraphTest, OutlandishInputsAreHeldInBounds) {
  format.width = 2147483647;
  format.height = -5;
  grfGraph2D& graph = draw(sample_plot({[](double x) { return x; }}, 0, 10, 11));
  EXPECT_EQ(graph.plot_area().right() - graph.plot_area().left(), 2000 * 8);
  EXPECT_EQ(graph.plot_area().bottom() - graph.plot_area().top(), 8);
  format.width = 21;
  format.height = 15;
  for (const double bad : {double{INFINITY}, -double{INFINITY}, double{NAN}, 1e308}) {
    SCOPED_TRACE(bad);
    PlotData data = sample_plot({[](double x) { return x; }}, 0, 10, 11);
    data.info[INFO_USED_Y_UPPER] = bad;
    grfGraph2D& g = draw(data);
    if (std::isfinite(bad)) {
      EXPECT_STREQ(g.plot_error(), "");
    } else {
      EXPECT_STREQ(g.plot_error(), "DomainErr");
    }
  }
  // A NaN point breaks the line like a missing one.
  PlotData data = sample_plot({[](double x) { return x; }}, 0, 10, 11);
  data.traces[0][2 * 4] = NAN;
  draw(data);
  EXPECT_EQ(drawn_lines().size(), 2u);
  EXPECT_EQ(readout_digits(INFINITY), 3);
  EXPECT_EQ(label_digits(NAN, 1), 3);
  EXPECT_EQ(axis_offset(1e300, 0, 1, 100, false), 30000);
}

}  // namespace

namespace {

TEST_F(GraphTest, TraceMovesGoToTheNearestTraceAboveOrBelow) {
  // Three flat traces at 1, 2 and 3.
  grfGraph2D& graph = draw(sample_plot({[](double) { return 1.0; }, [](double) { return 2.0; },
                                        [](double) { return 3.0; }},
                                       0, 10, 11));
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(5, 2, p));
  ASSERT_EQ(graph.locate_trace_point(p).trace, 1);
  EXPECT_EQ(graph.step_trace(+1).trace, 2);
  EXPECT_DOUBLE_EQ(graph.cursor().x, 5);
  EXPECT_EQ(graph.step_trace(+1).trace, 0);  // wraps around to the lowest
  EXPECT_EQ(graph.step_trace(-1).trace, 2);  // and back round from the highest
  EXPECT_EQ(graph.step_trace(-1).trace, 1);
  EXPECT_DOUBLE_EQ(graph.cursor().y, 2);
}

}  // namespace
