// Polar graphs: traces r(angle) mapped through the polar transform, the radial range and its
// circles, negative radii and zoom of the upper radius.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <numbers>

#include "graph_fixture.h"
#include "graphs/tick_generator.h"
#include "sheetgraph/polar_graph.h"

namespace {

class PolarGraphTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    format.kind = 1;
  }
};

// The pixel of (angle, radius) on a linear radial axis from 0 to R.
shpPoint polar_pixel(const shpRect& a, double R, double angle, double r) {
  const double fx = (r * std::cos(angle) + R) / (2 * R), fy = (r * std::sin(angle) + R) / (2 * R);
  return {static_cast<int>(std::floor((a.right() - a.left()) * fx + 0.5 + a.left() + 0.5)),
          static_cast<int>(std::floor(a.bottom() - ((a.bottom() - a.top()) * fy + 0.5) + 0.5))};
}

TEST_F(PolarGraphTest, DrawnPointsFollowThePolarTransform) {
  struct Case {
    const char* name;
    SampledFunction r;
    double radial_max;
  };
  const Case cases[] = {
      {"cardioid", [](double t) { return 1 + std::cos(t); }, 2},
      {"rose", [](double t) { return 3 * std::sin(2 * t); }, 3},  // negative radii cross the centre
      {"spiral", [](double t) { return t; }, 2 * std::numbers::pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotData data = sample_plot({c.r}, 0, 2 * std::numbers::pi, 73);
    data.info[INFO_USED_Y_LOWER] = 0;
    data.info[INFO_USED_Y_UPPER] = c.radial_max;
    auto& graph = static_cast<polarGraph&>(draw(data));
    ASSERT_TRUE(graph.is_polar());
    ASSERT_STREQ(graph.plot_error(), "");
    EXPECT_DOUBLE_EQ(graph.radial_max(), c.radial_max);
    const shpRect& a = graph.plot_area();
    EXPECT_EQ(a.right() - a.left(), a.bottom() - a.top());  // square
    std::vector<shpPoint> want;
    for (size_t i = 0; i < 73; ++i) {
      const shpPoint p = polar_pixel(a, c.radial_max, data.traces[0][2 * i], data.traces[0][2 * i + 1]);
      if (want.empty() || want.back() != p) want.push_back(p);
    }
    const auto lines = drawn_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], want);
  }
}

TEST_F(PolarGraphTest, RadialCirclesFollowTheNiceScale) {
  PlotData data = sample_plot({[](double) { return 3.0; }}, 0, 6, 7);
  data.info[INFO_USED_Y_LOWER] = 3;
  data.info[INFO_USED_Y_UPPER] = 3;
  auto& graph = static_cast<polarGraph&>(draw(data));
  // All radii 3: the nice upper limit of 3.0003 is 4.
  EXPECT_DOUBLE_EQ(graph.radial_max(), 4);
  tick_generator ticks(0, 4, 5);
  ticks.compute();
  std::vector<double> want;
  for (double v = ticks.first_tick + ticks.step; v <= 4 + 1e-12; v += ticks.step) want.push_back(v);
  EXPECT_EQ(graph.radial_ticks(), want);
}

TEST_F(PolarGraphTest, LogRadialAxisInDecades) {
  format.x_axis.log_scale = 1;
  PlotData data = sample_plot({[](double t) { return 0.5 + t * 3; }}, 0, 6, 7);
  data.info[INFO_USED_Y_LOWER] = 0.5;
  data.info[INFO_USED_Y_UPPER] = 20;
  auto& graph = static_cast<polarGraph&>(draw(data));
  EXPECT_DOUBLE_EQ(graph.radial_min(), -1);
  EXPECT_DOUBLE_EQ(graph.radial_max(), 2);
  // A negative radius on a log axis turns the angle by pi: the same pixel as its magnitude opposite.
  shpPoint p, q;
  ASSERT_TRUE(graph.data_to_pixel(0.5, -10, p));
  ASSERT_TRUE(graph.data_to_pixel(0.5 + std::numbers::pi, 10, q));
  EXPECT_EQ(p, q);
}

TEST_F(PolarGraphTest, CursorReadsRadiusAndZoomSetsTheUpperRadius) {
  const SampledFunction r = [](double t) { return 2 + std::sin(t); };
  PlotData data = sample_plot({r}, 0, 6, 61);
  data.info[INFO_USED_Y_LOWER] = 0;
  data.info[INFO_USED_Y_UPPER] = 3;
  grfGraph2D& graph = draw(data);
  shpPoint p;
  ASSERT_TRUE(graph.data_to_pixel(1.0, r(1.0), p));
  const TracePoint t = graph.locate_trace_point(p);
  EXPECT_EQ(t.index, 10);
  EXPECT_DOUBLE_EQ(t.y, r(1.0));
  EXPECT_NE(graph.readout().find("radius = 2.84"), std::string::npos) << graph.readout();
  DataWindow w = graph.data_window();
  w.y_upper = 1.5;
  graph.zoom_to(w);
  graph.pack(&gc);
  EXPECT_DOUBLE_EQ(static_cast<polarGraph&>(graph).radial_max(), 1.5);
  ASSERT_TRUE(graph.unzoom());
  graph.pack(&gc);
  EXPECT_DOUBLE_EQ(static_cast<polarGraph&>(graph).radial_max(), 3);
}

// The numbers of the radial circles drawn on a small graph whose circles lie closer together
// than a number is high (or, across crossed axes, wide): no radial number is drawn over another
// number, the outermost left out where the 90 degree number stands, and some still drawn.
TEST_F(PolarGraphTest, RadialNumbersNeverOverlap) {
  struct Case {
    const char* name;
    int axes_style;
    double radial_max;
  };
  const Case cases[] = {
      {"boxed", 1, 10},
      {"crossed, wide numbers", 2, 0.045},
  };
  const auto is_angle = [](const std::string& t) {
    return t.find_first_not_of("0123456789") == std::string::npos && std::stoi(t) % 30 == 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    format.axes_style = c.axes_style;
    format.x_axis.numbered = format.y_axis.numbered = 1;
    format.width = format.height = 10;  // circles a few pixels apart
    const double R = c.radial_max;
    PlotData data = sample_plot({[R](double t) { return R * (0.5 + t / 12); }}, 0, 6, 31);
    data.info[INFO_USED_Y_LOWER] = 0;
    data.info[INFO_USED_Y_UPPER] = R;
    auto& graph = static_cast<polarGraph&>(draw(data));
    ASSERT_STREQ(graph.plot_error(), "");
    ASSERT_GE(graph.radial_ticks().size(), 4u);
    const int A = gc.CharPixelsAscent(), D = gc.CharPixelsDescent();
    std::vector<shpRect> boxes;
    std::vector<std::string> texts;
    for (const RecordedOp& op : gc.of("dspTextOut")) {
      const int width = gc.CurrentTextWidth(op.text.c_str(), static_cast<int>(op.text.size()));
      boxes.emplace_back(op.args[0], op.args[1] - A, op.args[0] + width, op.args[1] + D);
      texts.push_back(op.text);
    }
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return !is_angle(t); }))
        << "no radial number at all";
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (is_angle(texts[i]) && is_angle(texts[j])) continue;
        const shpRect& a = boxes[i];
        const shpRect& b = boxes[j];
        EXPECT_FALSE(a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom())
            << "\"" << texts[i] << "\" is drawn over \"" << texts[j] << "\"";
      }
  }
}

TEST_F(PolarGraphTest, WithoutDataOnlyTheCircle) {
  grfGraph2D& graph = draw(PlotData{});
  EXPECT_FALSE(graph.has_data());
  EXPECT_EQ(gc.of("dspEllipse").size(), 1u);
  EXPECT_TRUE(drawn_lines().empty());
}

}  // namespace
