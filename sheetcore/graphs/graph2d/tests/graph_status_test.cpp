// What a graph says on the status line while it draws: markers it cannot place and logarithmic
// grids too dense for their minor lines; and the minor circles of a logarithmic polar axis.
#include <string>

#include "app/busy_section.h"
#include "graph_fixture.h"
#include "platform/message_texts.h"
#include "sheetgraph/polar_graph.h"

namespace {

class GraphStatusTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    set_busy_status_text("");
  }
  void TearDown() override {
    set_busy_status_text("");
    GraphTest::TearDown();
  }
  static std::string status() { return busy_status_text(); }
  int ellipses() const { return static_cast<int>(gc.of("dspEllipse").size()); }
};

TEST_F(GraphStatusTest, XyMarkersOutsideTheLimitsAreNamedOnTheStatusLine) {
  struct Case {
    const char* name;
    bool x_axis;
    double value;
    bool reported;
  };
  const Case cases[] = {
      {"x inside", true, 5, false},   {"x at the upper limit", true, 10, false},
      {"x above", true, 10.5, true},  {"y below", false, -3, true},
      {"y inside", false, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_busy_status_text("");
    format.x_axis.show_markers = c.x_axis ? 1 : 0;
    format.y_axis.show_markers = c.x_axis ? 0 : 1;
    PlotData data = sample_plot({[](double x) { return x; }}, 0, 10, 11);
    data.info[c.x_axis ? INFO_X_MARKER1 : INFO_Y_MARKER1] = c.value;
    draw(data);
    EXPECT_EQ(status(), c.reported ? std::string(Msg("MarkerOutOfPlotBounds")) : std::string());
  }
}

TEST_F(GraphStatusTest, XyLogGridTooDenseForMinorLinesAsksForAStretch) {
  format.y_axis.log_scale = 1;
  format.y_axis.grid_lines = 1;
  const PlotData data = sample_plot({[](double x) { return std::pow(10.0, x); }}, -3, 3, 61);
  draw(data);  // six decades in the default height: closer than two lines of text
  EXPECT_EQ(status(), Msg("PlotStretch"));

  set_busy_status_text("");
  format.height = 200;  // room for the minor lines
  draw(data);
  EXPECT_EQ(status(), "");

  set_busy_status_text("");
  format.height = 15;
  format.y_axis.grid_lines = 0;  // no grid lines asked for: nothing to say
  draw(data);
  EXPECT_EQ(status(), "");
}

class PolarStatusTest : public GraphStatusTest {
 protected:
  void SetUp() override {
    GraphStatusTest::SetUp();
    format.kind = 1;
    format.x_axis.log_scale = 1;  // the radial axis
    format.x_axis.grid_lines = 1;
  }
  PlotData radii() const {
    PlotData data = sample_plot({[](double t) { return 0.5 + t * 3; }}, 0, 6, 7);
    data.info[INFO_USED_Y_LOWER] = 0.5;
    data.info[INFO_USED_Y_UPPER] = 20;
    return data;
  }
};

TEST_F(PolarStatusTest, LogRadialAxisDrawsEightMinorCirclesADecadeWhenThereIsRoom) {
  format.width = format.height = 120;
  auto& graph = static_cast<polarGraph&>(draw(radii()));
  ASSERT_STREQ(graph.plot_error(), "");
  const int decades = static_cast<int>(graph.radial_max() - graph.radial_min());
  ASSERT_EQ(decades, 3);
  // The decade circles, the minor circles of 2 to 9 times each decade and the boundary.
  EXPECT_EQ(ellipses(), static_cast<int>(graph.radial_ticks().size()) + 8 * decades + (format.axes_style == 1));
  EXPECT_EQ(status(), "");
}

TEST_F(PolarStatusTest, LogRadialAxisTooSmallForMinorCirclesAsksForAStretch) {
  auto& graph = static_cast<polarGraph&>(draw(radii()));  // the default size
  ASSERT_STREQ(graph.plot_error(), "");
  EXPECT_EQ(ellipses(), static_cast<int>(graph.radial_ticks().size()) + (format.axes_style == 1));
  EXPECT_EQ(status(), Msg("PlotStretch"));
}

TEST_F(PolarStatusTest, RadialMarkerOutsideTheRangeIsNamedAndNotDrawn) {
  format.x_axis.log_scale = 0;
  format.x_axis.grid_lines = 0;
  format.x_axis.show_markers = 1;
  PlotData data = radii();
  data.info[INFO_Y_MARKER1] = 500;
  auto& graph = static_cast<polarGraph&>(draw(data));
  ASSERT_STREQ(graph.plot_error(), "");
  int dotted = 0;
  for (const RecordedOp& op : gc.of("dspEllipse"))
    if (op.pen_style == PEN_DOT) ++dotted;
  EXPECT_EQ(dotted, 0);
  EXPECT_EQ(status(), Msg("MarkerOutOfPlotBounds"));
}

}  // namespace
